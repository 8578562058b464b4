// A person without a birth date keeps it blank when the person editor saves
// a change to another field: on disk, on the data sheet and in the GEDCOM
// export. Only a birth-date box the user changed and left, or a new
// person, is stored as born on an unknown date.

#include <gtest/gtest.h>

#include "database/dates.h"
#include "database/vars.h"
#include "editorfixture.h"
#include "gedcom/gedcomexport.h"
#include "mainwindow/mainwindow.h"
#include "print/reportbuilders.h"
#include "print/reportsupport.h"
#include "support/family.h"
#include "support/pagetext.h"
#include "support/strictgedcom.h"
#include "support/userinput.h"

namespace editortest {
namespace blankbirthdate {
namespace {

enum : int { Carl = 46 };

class BlankBirthDateTest : public EditorTest {
protected:
    // Carl's data sheet with its dates line (items 5 to 7), as printed.
    QString dataSheet() {
        OpenFamily& family = theMainWindow().family();
        testreport::Report r(family, 1);
        family.selected = testfamily::personOnDisk(family, Carl);
        r.items.sheetItems = {};
        for (const int i : {5, 6, 7}) r.items.sheetItems[size_t(i)] = 1;
        r.vars.fontOf(ReportType::PersonDataSheet) = {"Arial", 10, false, false};
        int first = 1;
        BuildPersonDataSheet(r.ctx, first);
        QString out;
        for (int page = 1; page <= r.doc.pageCount(); ++page) out += testpages::pageText(r.doc, page) + "\n";
        return out;
    }

    QString gedcom() {
        QByteArray out;
        EXPECT_EQ(
            BuildGedcomFile(theMainWindow().family(), QStringLiteral("family.ged"), SubmitterDetails(), out),
            GedcomBuild::Ok);
        EXPECT_EQ(strictged::read(out).errors, QStringList());
        return QString::fromLatin1(out);
    }
};

TEST_F(BlankBirthDateTest, ChangingAnotherFieldKeepsABlankBirthDateBlank) {
    shape(Carl, [](PersonRecord& r) { r.DOB = QString(); });
    edit(Carl, [](PersonEditor* w) {
        // The box opens empty.
        EXPECT_EQ(w->boxText(PersonField::BirthDate), QString());
        type(w, PersonField::Occupation, "Joiner");
        leave(w, PersonField::Occupation);
        testinput::click(w->butOK());
    });
    const PersonRecord saved = testfamily::personOnDisk(theMainWindow().family(), Carl);
    EXPECT_EQ(Trim(saved.Occupation), QStringLiteral("Joiner"));
    EXPECT_EQ(Trim(saved.DOB), QString());

    const QString sheet = dataSheet();
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_FALSE(sheet.contains(UnknownDate)) << sheet.toStdString();
    EXPECT_FALSE(sheet.contains(QStringLiteral("Born"))) << sheet.toStdString();

    const QString ged = gedcom();
    EXPECT_FALSE(ged.contains(QStringLiteral("DATE ") + UnknownDate)) << ged.toStdString();
}

// The box the user empties and leaves, and "?" typed in it, are born on an
// unknown date, as before.
TEST_F(BlankBirthDateTest, ABirthDateTheUserEmptiesIsBornOnAnUnknownDate) {
    for (const QString& typed : {QString(), QStringLiteral("?")}) {
        SCOPED_TRACE(typed.toStdString());
        shape(Carl, [](PersonRecord& r) { r.DOB = QStringLiteral("1983"); });
        edit(Carl, [&typed](PersonEditor* w) {
            type(w, PersonField::BirthDate, typed);
            leave(w, PersonField::BirthDate);
            testinput::click(w->butOK());
        });
        EXPECT_EQ(Trim(testfamily::personOnDisk(theMainWindow().family(), Carl).DOB), UnknownDate);
    }
}

}  // namespace
}  // namespace blankbirthdate
}  // namespace editortest
