/*
 * Builds test families by encoding person, marriage, marriage-detail and note records and writing
 * them straight into the family folder's files, then setting the counts in the family's config and
 * its in-memory marriage table. writeFamily does the writing; the person builders supply records,
 * and writeSampleFamily combines them into one family that touches every field.
 */
#include "exportfamilies.h"

#include <gtest/gtest.h>

#include "database/names.h"
#include "support/files.h"

namespace exportfamily {

const QString kText200 = QStringLiteral(
    "She kept the family bible with every birth and marriage written on its first pages and she taught her "
    "children and grandchildren to read from it on long winter evenings by the fire. She read it aloud.");

MarriageDetailRecord detail(const QString& date, const QString& place) {
    MarriageDetailRecord d;
    d.MarriedDate = date;
    d.MarriedAt = place;
    return d;
}

void writeFamily(OpenFamily& family, QList<ExportPerson> persons, const QList<MarriageRecord>& marriages,
                 const QList<MarriageDetailRecord>& details) {
    QByteArray per, mar, mce, notes;
    int noteRecords = 0;
    for (ExportPerson& p : persons) {
        if (!p.notes.isEmpty()) {
            // Note records are numbered from 1 across all persons in list order, so each person's
            // chain takes the next run of consecutive records.
            p.rec.FirstNote = noteRecords + 1;
            // The text is cut into pieces of kTextWidth characters; the last piece may be shorter,
            // and NoteUsed holds each piece's real length.
            for (qsizetype at = 0; at < p.notes.size(); at += NoteRecord::kTextWidth) {
                NoteRecord n;
                n.NoteOwner = p.rec.PerNum;
                const QString piece = p.notes.mid(at, NoteRecord::kTextWidth);
                n.NoteUsed = qint16(piece.size());
                n.NoteText = piece;
                ++noteRecords;
                // noteRecords already counts this piece, so noteRecords + 1 is the number of the
                // next piece while text remains; -1 ends the chain.
                n.NextNote =
                    at + NoteRecord::kTextWidth < p.notes.size() ? qint16(noteRecords + 1) : qint16(-1);
                notes += n.encode();
            }
        }
        per += p.rec.encode();
    }
    for (int k = 0; k < marriages.size(); ++k) {
        // The table is indexed from 1, kept in step with the marriage file written below.
        family.marriages[k + 1] = marriages[k];
        mar += marriages[k].encode();
        // Missing details are padded with empty records so the detail file holds one per marriage.
        mce += (k < details.size() ? details[k] : MarriageDetailRecord()).encode();
    }
    family.config.PersonCount = qint16(persons.size());
    family.config.MarriageCount = qint16(marriages.size());
    for (const auto& [name, data] : {std::pair{files::Person, per}, std::pair{files::Marriage, mar},
                                     std::pair{files::MarriageDetail, mce}, std::pair{files::Notes, notes}}) {
        // On a failed write the ASSERT returns from writeFamily, leaving the later files
        // unwritten.
        ASSERT_TRUE(testfiles::writeBytes(family.folder + name, data));
    }
}

PersonRecord johnWithEveryField() {
    PersonRecord john = person(1, "John William", "Smith", "M");
    john.DOB = "12 Mar 1850";
    john.BirthPlace = "Dorchester, Dorset";
    john.Bap = "Yes";
    john.DOBap = "20 Mar 1850";
    john.Baptisplace = "St Peter's";
    john.DOD = "3 Jan 1920";
    john.DeathPlace = "Weymouth";
    john.InterDate = "7 Jan 1920";
    john.InteredPlace = "Weymouth Cemetery";
    john.Occupation = "Farmer";
    john.CurrAddress = "1 High Street";
    john.Phone = "01305 123";
    john.Source = "Parish register";
    return john;
}

PersonRecord marieWithAccents() {
    PersonRecord marie = person(3, QStringLiteral("Marie \u00c9lise"), QStringLiteral("Dupr\u00e9"), "F");
    marie.BirthPlace = "Rouen";
    marie.Bap = "No";
    marie.CurrAddress = "5 Rue de la Paix";
    marie.Phone = "555 1234";
    return marie;
}

void writeSampleFamily(OpenFamily& family) {
    const PersonRecord john = johnWithEveryField();
    PersonRecord gone = person(2, "Gone", "Smith", "M");
    // The deleted person keeps its place in the person file and is still named in marriages 1 and
    // 6.
    gone.Deleted = -1;
    const PersonRecord marie = marieWithAccents();

    PersonRecord anne = person(4, "Anne", "Smith", "F");
    anne.DOB = "? ??? 1880";
    anne.Bap = "Y";
    anne.Occupation = "Teacher";

    PersonRecord tom = person(5, "Tom", "Smith", "");
    tom.DOB = "1 May 1882";
    tom.Bap = "Yes";

    writeFamily(family,
                {{john, "Farmer.\r\nMoved 1880.\r\nDied young"},
                 {gone, {}},
                 {marie, kText200},
                 {anne, {}},
                 {tom, {}}},
                {marriage(1, 1, 3, {4, 2, 5}), marriage(2, 0, 0, {1}), marriage(3, 5, 0, {}),
                 marriage(4, 0, 0, {}), marriage(5, 0, 4, {}), marriage(6, 2, 4, {})},
                {detail("5 Jun 1875", "Rouen\r\nNormandy"),
                 {},
                 detail("1 Jan 1900", "Somewhere"),
                 {},
                 {},
                 detail("", "Nowhere")});
    // These flags are set after writeFamily has encoded the marriages, so they reach only the
    // in-memory table, not the marriage file.
    family.marriages[1].Divorced = -1;
    family.marriages[3].NotMarried = -1;
}

}  // namespace exportfamily
