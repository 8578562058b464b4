#pragma once
// Small families for tests, written straight into a private working folder
// with the record codec, so that tests of any layer start from known files.

#include <functional>
#include <memory>

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include "database/openfamily.h"
#include "database/records.h"
#include "database/showncouple.h"

namespace testfamily {

struct Person {
    int num = 0;
    QString given;
    QString family;
    QString sex;  // "M", "F" or ""
    QString dob;
    QString dod;
    bool deleted = false;
};

struct Marriage {
    int num = 0;
    int husband = 0;
    int wife = 0;
    QList<int> kids;
    bool divorced = false;
    bool notMarried = false;
    QString date;
    QString place;
};

// A fresh working folder for one test: the family's folder and AppDataPath
// point into it while it lives. Made without a family, it keeps a fresh
// family of its own; a window test hands it the main window's.
class WorkFolder {
public:
    explicit WorkFolder(OpenFamily& family);
    WorkFolder();
    OpenFamily& family() const { return *m_family; }
    QString path() const;  // ends with "/"
    QString file(const QString& name) const { return path() + name; }
    QByteArray bytes(const QString& name) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OpenFamily> m_own;
    OpenFamily* m_family;
};

// Copies every file of from's folder, its subfolders with them, into to's.
void copyFiles(const WorkFolder& from, const WorkFolder& to);

// A family that a suite's tests only read, and what its writer tells of it:
// written by the suite's first test, after that test's reset and set-up
// (which every test's match), and copied for each test, as if the test had
// written it: its files into the test's own working folder, the family in
// memory into one the suite keeps, which is quicker to copy into than a new
// one is to make. The suite forgets it at its end.
template <typename Told>
class WrittenOnce {
public:
    explicit WrittenOnce(std::function<Told(OpenFamily&)> write) : m_write(std::move(write)) {}

    // A fresh working folder with the family, and what the writer told.
    std::unique_ptr<WorkFolder> copy(Told& told) {
        if (!m_written) {
            m_written = std::make_unique<WorkFolder>();
            m_told = m_write(m_written->family());
            m_family = std::make_unique<OpenFamily>();
        }
        *m_family = m_written->family();
        auto folder = std::make_unique<WorkFolder>(*m_family);
        copyFiles(*m_written, *folder);
        told = m_told;
        return folder;
    }
    void forget() {
        m_family.reset();
        m_written.reset();
    }

private:
    std::function<Told(OpenFamily&)> m_write;
    std::unique_ptr<WorkFolder> m_written;
    Told m_told{};
    std::unique_ptr<OpenFamily> m_family;
};

// Writes the persons and marriages as the working files of the family's
// folder, fills its marriage table and configuration (counts, current
// person 1, prompts on) and computes each person's NumPartners from the
// marriages. Persons and marriages must be numbered 1..n without gaps.
void write(OpenFamily& family, const QList<Person>& persons, const QList<Marriage>& marriages);

// The records write() makes of persons and marriages, encoded once for a
// fixture that writes the same family into many folders.
class EncodedFamily {
public:
    EncodedFamily(const QList<Person>& persons, const QList<Marriage>& marriages);
    // What write() does with the persons and marriages.
    void writeTo(OpenFamily& family) const;

private:
    QByteArray m_persons, m_marriages, m_details;
    QList<MarriageRecord> m_rows;  // marriages 1..n
    int m_personCount = 0;
};

// The working files that hold a family, and the load set a family file is
// unpacked into before it replaces them.
extern const QList<QString> kWorkingFiles;
extern const QList<QString> kLoadSet;

// The marriage's child list, in order.
QList<int> kidsOf(const MarriageRecord& r);
// False when some record of the family's marriage table has p as its one
// and only child: the scan of the table for one person, which the orphan
// check's one pass over the table must answer as.
bool notAnOnlyChild(const OpenFamily& family, int p);

// Reads a record straight from the working files, bypassing the helpers.
PersonRecord personOnDisk(const OpenFamily& family, int n);
MarriageRecord marriageOnDisk(const OpenFamily& family, int n);
MarriageDetailRecord detailOnDisk(const OpenFamily& family, int n);

// Writes text as a new notes chain of owner in the notes file at path and
// gives back its first record; -1 when none was written (a blank text, no
// room). A write that fails fails the test.
qint32 notesChain(int owner, const QString& text, const QString& path, bool* cut = nullptr);

// Reads person n from the working files, lets edit change it and writes it
// back in its place; false when it could not be written.
[[nodiscard]] bool changePerson(const OpenFamily& family, int n,
                                const std::function<void(PersonRecord&)>& edit);

// Runs change as a road (under a RoadGuard over family) that then meets a
// disk taking nothing more: the road's next write fails and so does its
// put-back, which stays pending. The working files keep what change wrote;
// the copies the road kept hold the family as it was. The disk works again
// afterwards. False when the road did not end that way.
[[nodiscard]] bool failRoadLeavingPutBackPending(OpenFamily& family,
                                                 const std::function<void(OpenFamily&)>& change);

// Makes p the selected person as the main window's listing of his or her
// partnerships does, without a window, and gives back the couple that
// listing leaves (the last listed marriage and the partner's name of the
// last record; no partner yet). It reads only the working files and the
// marriage table; it is in the window test support (familyselect.cpp), so
// only the window test programs link it.
ShownCouple selectWithRelatives(OpenFamily& family, int p);

}  // namespace testfamily
