#include "print/charts/chartrecords.h"

#include <algorithm>

#include <QStringList>

#include "database/names.h"
#include "database/recordfile.h"
#include "database/vars.h"
#include "platform/core/text.h"
#include "platform/core/textmeasure.h"

ChartRecords::ChartRecords() : m_details(DataPath + files::MarriageDetail) {
    m_personCount = std::min(m_persons.count(), limits::MaxPersons);
    // An empty working-folder path names no file at all.
    if (!DataPath.isEmpty()) m_details.open(QIODevice::ReadOnly);
    m_marriageCount = std::clamp(int(Config.MarriageCount), 0, limits::MaxMarriages);

    m_marriagesOf.resize(m_personCount + 1);
    for (int m = 1; m <= m_marriageCount; ++m) {
        const MarriageRecord& r = MarIdx[m];
        if (isPerson(r.Husband)) m_marriagesOf[r.Husband].append(m);
        if (isPerson(r.Wife) && r.Wife != r.Husband) m_marriagesOf[r.Wife].append(m);
    }
}

bool ChartRecords::person(int n, PersonRecord& out) {
    if (!isPerson(n) || m_persons.read(n, out) != recordfile::Read::Ok) return false;
    if (UCaseFamname) out.FamName = UCase(out.FamName);
    return true;
}

bool ChartRecords::marriageDetail(int m, MarriageDetailRecord& out) {
    QByteArray bytes;
    if (m < 1 || !m_details.isOpen() ||
        recordfile::read(m_details, m, MarriageDetailRecord::kSize, bytes) != recordfile::Read::Ok)
        return false;
    out = MarriageDetailRecord::decode(bytes.constData());
    return true;
}

const QList<int>& ChartRecords::marriagesOf(int p) const {
    static const QList<int> none;
    return isPerson(p) ? m_marriagesOf[p] : none;
}

int ChartRecords::partnerIn(int m, int p) const {
    if (!isMarriage(m)) return 0;
    const MarriageRecord& r = MarIdx[m];
    return r.Wife == p ? r.Husband : r.Wife;
}

QList<int> ChartRecords::childrenOf(int m) const {
    QList<int> out;
    if (!isMarriage(m)) return out;
    const MarriageRecord& r = MarIdx[m];
    const int kids = KidCount(r);
    for (int k = 0; k < kids; ++k) {
        if (isPerson(r.Kids[size_t(k)])) out.append(r.Kids[size_t(k)]);
    }
    return out;
}

QString FitNameToWidth(const PersonRecord& person, double widthTwips, const TextMeasurer& device) {
    const double w = widthTwips - 200;
    const QString fam = Trim(person.FamName);
    const QString given = Trim(person.GivenNames);
    if (device.textWidth(given) + device.textWidth(fam) <= w) return given + QLatin1Char(' ') + fam;

    // Only words followed by a blank are candidates, so the last given name
    // never appears in a shortened name.
    const double wf = device.textWidth(fam);
    const QStringList words = given.split(QLatin1Char(' '));
    QString fitted;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        const QString candidate = fitted + QLatin1Char(' ') + words[i];
        if (device.textWidth(candidate) > w - wf) break;
        fitted = Trim(candidate);
    }
    return fitted + QLatin1Char(' ') + fam;
}
