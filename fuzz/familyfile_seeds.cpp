// Writes small valid family files into the folder named on the command
// line, as the fuzz target's starting corpus.

#include "database/familyfile.h"
#include "seeds.h"
#include "support/samplefamilies.h"

using namespace familyfile;

namespace {

using samplefamilies::marriage;
using samplefamilies::person;
using samplefamilies::singleChild;

// Every kind of block: dates, marriage and person notes, a deleted person,
// AutoCap switches, every text field and quick keys.
Family everything() {
    Family f;
    f.PersonCount = 4;
    f.MarriageCount = 3;
    f.CurrentPerson = 2;
    PersonRecord john = person(1, "John", "Smith", "M");
    const char* fields[] = {"1 Jan 1900", "2 Feb 1970", "Cork",  "Yes",  "3 Jan 1900", "Cork",    "Leeds",
                            "4 Feb 1970", "Leeds",      "Baker", "Home", "555",        "Register"};
    for (int t = 4; t <= 16; ++t) SetPersonField(john, t, QString::fromLatin1(fields[t - 4]));
    john.NumPartners = 1;
    john.AutoCapOff = 1;
    john.FirstNote = 1;
    PersonRecord mary = person(2, "Mary", "Jones", "F");
    mary.NumPartners = 1;
    PersonRecord gone = person(4, "", "", "");
    gone.Deleted = -1;
    f.persons = {john, mary, person(3, "Pat", "Smith", ""), gone};
    f.notes = {QString(100, u'n'), QString(), QString(), QString()};
    f.marriages = {marriage(1, 0, 0, {1, 4}), marriage(2, 0, 0, {2}), marriage(3, 1, 2, {3})};
    f.details.resize(3);
    f.details[0].MarriedDate = "1890";
    f.details[2].MarriedDate = "1 Jun 1925";
    f.details[2].MarriedAt = "St Mary's";
    f.quickKeys[0] = "Cork";
    f.quickKeys[9] = "Dublin";
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    return seeds::run(argc, argv, [](const QString& folder) {
        const Stamp stamp{20240131123456.0, 1, 0};
        // A file cut right after its first marriage asks for a further disk.
        return seeds::write(folder + "single-child.tvk", encode(singleChild(), stamp)) &&
               seeds::write(folder + "everything.tvk", encode(everything(), stamp)) &&
               seeds::write(folder + "first-disk.tvk", encode(everything(), stamp).left(1999 + 25));
    });
}
