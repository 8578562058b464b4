// The family the pages are made from is read whole before the first page: a
// working file that cannot be read stops the run with the file, its folder,
// the record and the reason, and no page is made.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database/names.h"
#include "platform/core/messagebox.h"
#include "support/failingwriter.h"
#include "support/family.h"
#include "webpages/makepages.h"
#include "webpages/webfixture.h"

namespace familyread_test {
namespace {

TEST(WebFamilyRead, AWorkingFileThatCannotBeReadIsNamedAndNoPageIsMade) {
    const struct {
        const QString* file;
        int record;
    } reads[] = {{&files::Person, 3}, {&files::MarriageDetail, 2}};
    for (const auto& read : reads) {
        const QString* file = read.file;
        const int record = read.record;
        SCOPED_TRACE(file->toStdString());
        testfamily::WorkFolder work;
        webtest::writeSampleFamily(work.family());
        WebPageState state = webtest::sampleState(work.family());
        QTemporaryDir out;
        const QString folder = out.path() + QLatin1Char('/');
        const PageSetResult result = [&] {
            testfiles::FailingWriter disk;
            disk.failRead(*file, record);
            return WritePageSet(work.family(), state, folder);
        }();
        EXPECT_EQ(result.end, RunEnd::Failed);
        ASSERT_TRUE(result.failure);
        EXPECT_EQ(result.failure->text, QStringLiteral("The family data could not be read from \"") + *file +
                                            QStringLiteral("\" in the folder \"") + work.path() +
                                            QStringLiteral("\" (reading record ") + QString::number(record) +
                                            QStringLiteral(": ") + testfiles::FailingWriter::brokenReason() +
                                            QStringLiteral("). No web pages have been made."));
        EXPECT_EQ(result.failure->style, mb::OKOnly | mb::Critical);
        EXPECT_EQ(result.failure->title, QStringLiteral("Build Family Web Pages"));
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

}  // namespace
}  // namespace familyread_test
