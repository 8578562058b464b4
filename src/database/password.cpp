#include "database/password.h"

#include <sodium.h>

#include <optional>

#include <QByteArray>

#include "database/settingsfile.h"
#include "platform/core/text.h"

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Passwords are compared trimmed and in capitals, whatever was typed.
QByteArray normalised(const QString& password) {
    return UCase(Trim(password)).toUtf8();
}

FileResult writeValue(const QString& value) {
    if (FileResult written = settings::write(settings::StartPassword, value); !written) return written;
    // Read back as well: the start's protection must be what the file says.
    if (settings::read(settings::StartPassword) == value) return {};
    return FileResult::failed(writestep::Check, SettingsFilePath(),
                              QStringLiteral("the settings file does not hold the password written"));
}

std::optional<QString> hashValue(const QByteArray& plain) {
    if (!sodiumReady()) return std::nullopt;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.constData(), static_cast<unsigned long long>(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    return PasswordHashPrefix + QString::fromLatin1(hash);
}

FileResult noHash() {
    return FileResult::failed(writestep::Write, SettingsFilePath(),
                              QStringLiteral("the password could not be made safe to store"));
}

FileResult storeHash(const QByteArray& plain) {
    const std::optional<QString> value = hashValue(plain);
    return value ? writeValue(*value) : noHash();
}

// What SPW holds for password, as StorePassword says; nullopt when its hash
// could not be made.
std::optional<QString> storedValueOf(const QString& password) {
    const QString trimmed = Trim(password);
    if (trimmed.isEmpty()) return QString();
    if (trimmed == NoPasswordMarker) return PasswordHashPrefix + NoPasswordMarker;
    return hashValue(normalised(trimmed));
}

}  // namespace

StoredPassword StoredPasswordState() {
    const QString value = settings::read(settings::StartPassword);
    if (value.startsWith(PasswordHashPrefix)) {
        // Anything under the prefix that is not the marker counts as a
        // password, so that a damaged value locks rather than opens.
        return value.mid(PasswordHashPrefix.size()) == NoPasswordMarker ? StoredPassword::Off
                                                                        : StoredPassword::Set;
    }
    const QString plain = UnscrambleText(value);
    if (plain.isEmpty()) return StoredPassword::Missing;
    return plain == NoPasswordMarker ? StoredPassword::Off : StoredPassword::Set;
}

FileResult StorePassword(const QString& password) {
    const std::optional<QString> value = storedValueOf(password);
    return value ? writeValue(*value) : noHash();
}

FileResult StorePasswordWith(settings::Changes& changes, const QString& password, const QString& shownAs) {
    const std::optional<QString> value = storedValueOf(password);
    if (!value) return noHash();
    changes.set(settings::StartPassword, *value, shownAs);
    return {};
}

bool CheckPassword(const QString& entry) {
    if (StoredPasswordState() != StoredPassword::Set) return false;
    const QString value = settings::read(settings::StartPassword);
    const QByteArray plain = normalised(entry);

    if (value.startsWith(PasswordHashPrefix)) {
        if (!sodiumReady()) return false;
        const QByteArray hash = value.mid(PasswordHashPrefix.size()).toLatin1();
        return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                        static_cast<unsigned long long>(plain.size())) == 0;
    }

    const QByteArray stored = UnscrambleText(value).toUtf8();
    if (stored.size() != plain.size() ||
        sodium_memcmp(stored.constData(), plain.constData(), stored.size()) != 0)
        return false;
    // The right entry against the old reversible form: keep only a hash from
    // now on. Should the write fail, the old value still opens the program.
    static_cast<void>(storeHash(plain));
    return true;
}

QString UnscrambleText(const QString& stored) {
    if (stored == NoPasswordMarker || Trim(stored).isEmpty()) return QString();

    auto decodePair = [&stored](qsizetype start1) -> QChar {
        const int code = HexToInt(Mid(stored, start1, 2)) - ScrambleOffset;
        return code >= 0 && code <= 255 ? text::cp1252ToChar(static_cast<unsigned char>(code)) : QChar(u'?');
    };

    const QString lengthDigits = QString(decodePair(1)) + decodePair(3);
    const int length = static_cast<int>(qBound(0.0, Val(lengthDigits), 99.0));
    QString result;
    for (int i = 0; i < length; ++i) {
        const qsizetype start1 = 5 + 2 * static_cast<qsizetype>(i);
        if (start1 + 1 > stored.size()) break;
        result += decodePair(start1);
    }
    return result;
}

qint32 HexToInt(const QString& digits) {
    // Unsigned arithmetic: a long or odd text wraps instead of overflowing.
    quint32 value = 0;
    for (const QChar c : digits) {
        const int digit = (c >= u'0' && c <= u'9') ? c.unicode() - u'0'
                                                   : static_cast<unsigned char>(text::charToCp1252(c)) - 55;
        value = value * 16u + static_cast<quint32>(digit);
    }
    return static_cast<qint32>(value);
}
