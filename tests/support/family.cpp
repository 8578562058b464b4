/*
 * Builds test families on disk and reads them back: EncodedFamily encodes plain Person and
 * Marriage lists once, and writeTo writes them into the family's folder along with its marriage
 * table and configuration. WorkFolder points a family and AppDataPath at a temporary folder, which
 * copyFiles can duplicate. The OnDisk readers and changePerson reach records by number, from 1,
 * straight from the files.
 */
#include "support/family.h"

#include <optional>

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "database/notes.h"
#include "database/recordfile.h"
#include "database/recordhelpers.h"
#include "database/roadguard.h"
#include "database/vars.h"
#include "support/failingwriter.h"
#include "support/files.h"

namespace testfamily {

// m_dir is declared first, so the temporary folder already exists when the body points the family
// at it.
WorkFolder::WorkFolder(OpenFamily& family) : m_family(&family) {
    family.folder = path();
    AppDataPath = path();
}

// m_own is declared before m_family, so m_own.get() already holds the new family when m_family
// takes it.
WorkFolder::WorkFolder() : m_own(std::make_unique<OpenFamily>()), m_family(m_own.get()) {
    m_family->folder = path();
    AppDataPath = path();
}

void copyFiles(const WorkFolder& from, const WorkFolder& to) {
    const QDir source(from.path());
    // Hidden and system entries are copied too, at every depth, without . and ..
    for (QDirIterator it(source.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo entry(it.next());
        const QString target = to.file(source.relativeFilePath(entry.filePath()));
        // A file's parent folder is made first in case the walk reaches the file before its
        // folder; QFile::copy does not overwrite, so an existing target also stops the program.
        const bool copied =
            entry.isDir() ? QDir().mkpath(target)
                          : QDir().mkpath(QFileInfo(target).path()) && QFile::copy(entry.filePath(), target);
        if (!copied) qFatal("cannot copy the test file %s", qPrintable(entry.filePath()));
    }
}

QString WorkFolder::path() const {
    return m_dir.path() + QLatin1Char('/');
}

QByteArray WorkFolder::bytes(const QString& name) const {
    return testfiles::bytesOf(file(name));
}

namespace {
void writeFile(const OpenFamily& family, const QString& name, const QByteArray& data) {
    // Without a folder the files would land wherever the test runs.
    if (family.folder.isEmpty()) qFatal("the test family has no working folder for %s", qPrintable(name));
    if (!testfiles::writeBytes(family.folder + name, data))
        qFatal("cannot write test file %s", qPrintable(name));
}

QByteArray readRecord(const OpenFamily& family, const QString& name, int n, int size) {
    QFile f(family.folder + name);
    // Record 3 of 100-byte records starts at byte 200; the qint64 cast keeps large offsets from
    // overflowing int. A missing file or a failed seek gives an empty array.
    if (!f.open(QIODevice::ReadOnly) || !f.seek(qint64(n - 1) * size)) return {};
    QByteArray b = f.read(size);
    // A record cut short by the file's end is padded with zero bytes to the full size.
    if (b.size() != size) b.resize(size, '\0');
    return b;
}
}  // namespace

EncodedFamily::EncodedFamily(const QList<Person>& persons, const QList<Marriage>& marriages)
    : m_personCount(int(persons.size())) {
    for (int i = 0; i < persons.size(); ++i) {
        const Person& p = persons[i];
        // Each list position must equal the number, since records go to the file in list order.
        Q_ASSERT(p.num == i + 1);
        PersonRecord r;
        r.PerNum = p.num;
        r.GivenNames = p.given;
        r.FamName = p.family;
        r.Sex = p.sex;
        r.DOB = p.dob;
        r.DOD = p.dod;
        r.Deleted = p.deleted ? -1 : 0;
        r.FirstNote = -1;
        for (const Marriage& m : marriages) {
            // Only marriages with both partners count: findingfamily's person 1 is husband in
            // marriage 3 (wife 2) and 11 (wife 0), so his NumPartners is 1.
            if ((m.husband == p.num && m.wife != 0) || (m.wife == p.num && m.husband != 0)) ++r.NumPartners;
        }
        m_persons += r.encode();
    }
    for (int i = 0; i < marriages.size(); ++i) {
        const Marriage& m = marriages[i];
        Q_ASSERT(m.num == i + 1);
        MarriageRecord r;
        r.MarNum = m.num;
        r.Husband = m.husband;
        r.Wife = m.wife;
        r.NumKids = m.kids.size();
        for (int k = 0; k < m.kids.size(); ++k) r.Kids[k] = m.kids[k];
        r.Divorced = m.divorced ? -1 : 0;
        r.NotMarried = m.notMarried ? -1 : 0;
        m_rows.append(r);
        m_marriages += r.encode();
        MarriageDetailRecord d;
        d.MarriedDate = m.date;
        d.MarriedAt = m.place;
        m_details += d.encode();
    }
}

void EncodedFamily::writeTo(OpenFamily& family) const {
    // The table is indexed from 1, like the records.
    for (int m = 1; m <= m_rows.size(); ++m) family.marriages[m] = m_rows[m - 1];
    family.config.PersonCount = m_personCount;
    family.config.MarriageCount = m_rows.size();
    // An empty family gets current person 0.
    family.config.CurrentPerson = m_personCount == 0 ? 0 : 1;
    family.config.EnblPrompts = 1;
    writeFile(family, files::Person, m_persons);
    writeFile(family, files::Marriage, m_marriages);
    writeFile(family, files::MarriageDetail, m_details);
    writeFile(family, files::Notes, QByteArray());
    // Encoded after the counts above are set, so it matches the records just written.
    writeFile(family, files::Config, family.config.encode());
}

void write(OpenFamily& family, const QList<Person>& persons, const QList<Marriage>& marriages) {
    EncodedFamily(persons, marriages).writeTo(family);
}

const QList<QString> kWorkingFiles = {files::Config, files::Person, files::Marriage, files::MarriageDetail,
                                      files::Notes};
const QList<QString> kLoadSet = {files::TempConfig, files::TempPerson, files::TempMarriage,
                                 files::TempMarriageDetail, files::TempNotes};

QList<int> kidsOf(const MarriageRecord& r) {
    QList<int> kids;
    for (int i = 0; i < r.NumKids; ++i) kids.append(r.Kids[i]);
    return kids;
}

bool notAnOnlyChild(const OpenFamily& family, int p) {
    const int n = family.lastMarriageRecord();
    for (int k = 1; k <= n; ++k) {
        // In findingfamily person 2 is marriage 1's single child, giving false, while person 1
        // shares marriage 2 with person 6 and gives true.
        if (family.marriages[k].NumKids == 1 && family.marriages[k].Kids[0] == p) return false;
    }
    return true;
}

PersonRecord personOnDisk(const OpenFamily& family, int n) {
    return PersonRecord::decode(readRecord(family, files::Person, n, PersonRecord::kSize).constData());
}
MarriageRecord marriageOnDisk(const OpenFamily& family, int n) {
    return MarriageRecord::decode(readRecord(family, files::Marriage, n, MarriageRecord::kSize).constData());
}
MarriageDetailRecord detailOnDisk(const OpenFamily& family, int n) {
    return MarriageDetailRecord::decode(
        readRecord(family, files::MarriageDetail, n, MarriageDetailRecord::kSize).constData());
}

bool changePerson(const OpenFamily& family, int n, const std::function<void(PersonRecord&)>& edit) {
    PersonRecord p = personOnDisk(family, n);
    edit(p);
    return recordfile::writeOne(family.folder + files::Person, n, p.encode()).ok();
}

qint32 notesChain(int owner, const QString& text, const QString& path, bool* cut) {
    qint32 first = -1;
    const FileResult written = WriteNotes(owner, text, path, first, cut);
    // A failed write is recorded but the test goes on, and the returned first record is whatever
    // WriteNotes left in it.
    EXPECT_TRUE(written.ok()) << (written ? std::string() : written.failure().reason.toStdString());
    return first;
}

bool failRoadLeavingPutBackPending(OpenFamily& family, const std::function<void(OpenFamily&)>& change) {
    std::optional<FileFailure> failure;
    {
        testfiles::FailingWriter disk;
        RoadGuard road(family);
        change(family);
        // A road that change already failed cannot show the wanted ending.
        if (family.roadState.failed()) return false;
        disk.failFrom(1);
        // This config write is meant to fail, so its result is dropped; the failure finish reports
        // is the one judged.
        static_cast<void>(WriteConfig(family));
        failure = road.finish(RecordChange());
    }
    // The inner block has ended disk and road before roadState is checked; true needs a failure
    // whose put-back failed and a put-back still pending.
    return failure && failure->putBackFailed && !family.roadState.pendingPutBack.empty();
}

}  // namespace testfamily
