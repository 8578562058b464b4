#include "database/notes.h"

#include <algorithm>

#include <QSet>

#include "database/hooks.h"
#include "database/names.h"
#include "database/recordfile.h"
#include "platform/core/filereader.h"
#include "platform/core/messagebox.h"

namespace {

using recordfile::Read;

constexpr int kPiece = NoteRecord::kTextWidth;
// Links are 16-bit, and the piece positions were counted in 16 bits when the
// format was made; chains stay within both.
constexpr qint64 kMaxLink = 32767;
constexpr qint64 kMaxPosition = 32767;

void markCut(bool* cut) {
    if (cut) *cut = true;
}

bool hasNoChain(qint32 first) {
    return first < 1 || first >= 65535;
}

NoteRecord pieceRecord(int owner, const QString& piece, qint64 next) {
    NoteRecord r;
    r.NoteOwner = static_cast<qint16>(owner);
    r.NoteUsed = static_cast<qint16>(piece.size());
    r.NoteText = piece;
    r.NextNote = static_cast<qint16>(next);
    return r;
}

// The notes file opened for the family's road, and one piece written: the
// road's safety net (RoadState) refuses them once the road has failed and
// notes a failure.
FileResult opened(RoadState& road, QFile& file) {
    return road.through(file.fileName(), [&] { return recordfile::openForWriting(file); });
}

FileResult written(RoadState& road, QFile& file, qint64 n, const QByteArray& record) {
    return road.through(file.fileName(), [&] { return recordfile::write(file, n, record); });
}

}  // namespace

MessageRequest NotesTooLargeMessage() {
    return {QStringLiteral("Some notes are to large for Torvak Family Tree to process."),
            mb::OKOnly | mb::Exclamation, QStringLiteral("Import GEDCOM File.")};
}

FileResult WriteNotes(int owner, const QString& text, const QString& path, qint32& first, bool* cut) {
    first = -1;
    mainWindow().enableSave();
    if (Trim(text).isEmpty()) return {};

    QFile file(path);
    if (FileResult open = recordfile::openForWriting(file); !open) return open;
    // The chain goes right after the last whole record.
    const qint64 n = recordfile::recordCount(file, NoteRecord::kSize);
    if (n + 1 >= 65535) {  // no person could point at such a chain
        file.close();
        markCut(cut);
        return {};
    }
    const qint32 start = static_cast<qint32>(n + 1);

    // A longer text whose length is a multiple of 42 ends with an empty piece.
    const qint64 pieces = text.size() <= kPiece ? 1 : text.size() / kPiece + 1;
    for (qint64 k = 0; k < pieces; ++k) {
        const qint64 record = start + k;
        const qint64 position = 1 + k * kPiece;
        const bool last = k == pieces - 1;
        const bool atLimit = position + kPiece > kMaxPosition || (!last && record + 1 > kMaxLink);
        const QString piece = Mid(text, position, kPiece);
        // At a limit this piece ends the chain, so no link points at a record
        // that was never written.
        const qint64 next = last || atLimit ? -1 : record + 1;
        // A chain cut short is no chain: nobody may point at it.
        if (FileResult put = recordfile::write(file, record, pieceRecord(owner, piece, next).encode()); !put)
            return put;
        if (atLimit) {
            file.close();
            markCut(cut);
            break;
        }
    }
    first = start;
    return {};
}

RecordChange WriteNewNotes(OpenFamily& family, int owner, const QString& text, qint32& first, bool* cut) {
    first = -1;
    const QString path = family.workingFile(files::Notes);
    const bool blank = Trim(text).isEmpty();
    const auto write = [&] { return WriteNotes(owner, text, path, first, cut); };
    // A blank text writes nothing, so nothing is refused.
    const FileResult written = blank ? write() : family.roadState.through(path, write);
    // A text the file had no room for is not on file.
    if (written && first < 1 && !blank) return RecordChange::notDone();
    return written;
}

RecordChange RewriteNotes(OpenFamily& family, int owner, const QString& text, qint32& first, bool* cut) {
    if (hasNoChain(first)) {
        if (Trim(text).isEmpty()) return {};
        qint32 chain = -1;
        const RecordChange written = WriteNewNotes(family, owner, text, chain, cut);
        if (written) first = chain;
        return written;
    }
    MarkFamilyUnsaved(family);

    // The text ends by its length: any character, "^" included, may be typed.
    const QString notes = Trim(text);
    const qint64 length = notes.size();

    RoadState& road = family.roadState;
    QFile file(family.workingFile(files::Notes));
    if (FileResult open = opened(road, file); !open) return open;
    qint64 cur = first;
    if (cur > kMaxLink) {
        file.close();
        markCut(cut);
        return RecordChange::notDone();
    }
    NoteRecord note;
    recordfile::RecordRead read = recordfile::readRecord(file, cur, NoteRecord::kSize);
    switch (read.outcome) {
        case Read::Ok:
            note = NoteRecord::decode(read.bytes.constData());
            break;
        case Read::PastEnd:
            note = NoteRecord();
            note.NextNote = -1;
            break;
        case Read::Failed:
            // A chain that cannot be read is not taken for none, which would
            // leave its old pieces behind: the road stops, naming the file.
            return road.note(FileResult(std::move(read.failure)));
    }

    // Records this rewrite has filled: an old chain that loops back to one of
    // them counts as ended there, so no piece overwrites another.
    QSet<qint64> used;
    for (qint64 position = 1;; position += kPiece) {
        used.insert(cur);
        note.NoteOwner = static_cast<qint16>(owner);
        const QString piece = Mid(notes, position, kPiece);
        if (length - (position - 1) < kPiece) {
            note.NextNote = -1;
            note.NoteUsed = static_cast<qint16>(piece.size());
            note.NoteText = piece;
            return written(road, file, cur, note.encode());
        }
        note.NoteUsed = kPiece;
        note.NoteText = piece;

        // The next piece reuses the next old record while the old chain goes
        // on past it; otherwise it goes to a new record at the end.
        const qint64 oldNext = note.NextNote;
        qint64 oldAfterNext = -1;
        if (oldNext > 0 && !used.contains(oldNext)) {
            read = recordfile::readRecord(file, oldNext, NoteRecord::kSize);
            // Written on at the file's end, the rest would leave the old
            // pieces behind, owned by nobody.
            if (read.outcome == Read::Failed) return road.note(FileResult(std::move(read.failure)));
            if (read.outcome == Read::Ok) oldAfterNext = NoteRecord::decode(read.bytes.constData()).NextNote;
        }
        const bool followOld = oldAfterNext > 0;
        const qint64 target =
            followOld ? oldNext : std::max(recordfile::recordCount(file, NoteRecord::kSize), cur) + 1;

        if (target > kMaxLink || position + kPiece > kMaxPosition) {
            note.NextNote = -1;
            FileResult ended = written(road, file, cur, note.encode());
            file.close();
            markCut(cut);
            return ended;
        }
        note.NextNote = static_cast<qint16>(target);
        if (FileResult put = written(road, file, cur, note.encode()); !put) return put;
        cur = target;
        note.NextNote = static_cast<qint16>(followOld ? oldAfterNext : -1);
    }
}

StoredRead<QString> ReadNotes(int /*owner*/, qint32 first, const QString& path) {
    if (hasNoChain(first)) return QString();
    QFile file(path);
    if (FileResult opened = filereader::openToRead(file); !opened) return std::move(opened.failure());
    const qint64 count = recordfile::recordCount(file, NoteRecord::kSize);

    recordfile::RecordRead read = recordfile::readRecord(file, first, NoteRecord::kSize);
    if (read.outcome == Read::Failed) return std::move(read.failure);
    if (read.outcome == Read::PastEnd) return QString();
    NoteRecord note = NoteRecord::decode(read.bytes.constData());
    if (note.NoteUsed < 0) return QString();
    QString result = Left(note.NoteText, note.NoteUsed);

    // Each record is read at most once, so a chain that loops ends after at
    // most the file's record count.
    QSet<qint64> seen{first};
    while (note.NextNote != -1) {
        const qint64 next = note.NextNote;
        if (next <= 0 || next > count) return QString();
        if (seen.contains(next)) break;
        seen.insert(next);
        read = recordfile::readRecord(file, next, NoteRecord::kSize);
        if (read.outcome == Read::Failed) return std::move(read.failure);
        if (read.outcome == Read::PastEnd) return QString();
        note = NoteRecord::decode(read.bytes.constData());
        result += note.NoteText.str();
    }
    return result;
}
