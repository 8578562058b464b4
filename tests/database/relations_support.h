#pragma once
// Small families for the relationship tests.

#include <QList>
#include <QString>

#include "database/hooks.h"
#include "support/family.h"

namespace reltest {

// Persons 1..n, one per letter of sexes ("M", "F" or "-" for not set),
// given names "P1", "P2", ... and family name "Fam".
inline QList<testfamily::Person> persons(const QString& sexes) {
    QList<testfamily::Person> list;
    for (int i = 0; i < sexes.size(); ++i) {
        const QString sex = sexes[i] == QLatin1Char('-') ? QString() : QString(sexes[i]);
        list.append({i + 1, QStringLiteral("P%1").arg(i + 1), QStringLiteral("Fam"), sex});
    }
    return list;
}

// Marriages numbered 1..n in list order.
inline QList<testfamily::Marriage> numbered(QList<testfamily::Marriage> list) {
    for (int i = 0; i < list.size(); ++i) list[i].num = i + 1;
    return list;
}

// Records the hourglass pointer and the event pumping of the walks.
class BusyHooks : public MainWindowHooks {
public:
    BusyHooks() { installMainWindowHooks(this); }
    ~BusyHooks() override { installMainWindowHooks(nullptr); }
    void setBusy(bool b) override { busy = b, ++busyCalls; }
    void processEvents() override { ++pumped; }
    bool busy = false;
    int busyCalls = 0;
    int pumped = 0;
};

}  // namespace reltest
