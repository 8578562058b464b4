#pragma once
// The start-up password, kept in the settings file as [Configure] SPW.
// StorePassword, CheckPassword and StoredPasswordState are the only way in.
//
// The value is a salted Argon2id hash (libsodium) behind PasswordHashPrefix,
// never the password itself. Older settings files hold the password in a
// reversible hexadecimal scrambling; such a value is still read so that its
// password opens the program, and it is replaced by a hash as soon as the
// password is stored again or entered correctly. The scrambled form is never
// written.
//
// What SPW means:
//   missing, blank or "Error"            no password; the start-up window
//                                        writes the no-password marker
//   PasswordHashPrefix + "Error",
//   or the scrambled form of "Error"     no password (the marker)
//   anything else                        a password is set

#include <QString>

#include "database/settingkeys.h"
#include "platform/core/fileresult.h"

// Tells a hashed value from the old scrambled form, which holds hexadecimal
// digits only.
inline const QString PasswordHashPrefix = QStringLiteral("argon2:");
// The text that stands for "no password" when it is stored as the password.
inline const QString NoPasswordMarker = QStringLiteral("Error");

enum class StoredPassword {
    Missing,  // no value: nothing has been decided yet
    Off,      // the no-password marker
    Set,      // a password is required at start
};

StoredPassword StoredPasswordState();
inline bool PasswordIsSet() {
    return StoredPasswordState() == StoredPassword::Set;
}

// Stores a password (trimmed, in capitals) as its hash. An empty text removes
// the key; NoPasswordMarker stores the no-password marker. Fails, with why,
// when the value could not be made or written; the old value then stays.
[[nodiscard]] FileResult StorePassword(const QString& password);
// The same, as one of several settings stored together; fails (nothing
// added) when the hash could not be made.
[[nodiscard]] FileResult StorePasswordWith(settings::Changes& changes, const QString& password,
                                           const QString& shownAs);

// Whether the entry, trimmed and in capitals, is the stored password. False
// when no password is set. A correct entry against an old scrambled value
// replaces it with a hash.
bool CheckPassword(const QString& entry);

// ---- The old scrambled form (reading only) --------------------------------
// Each character of "LL" + password + " " + five random digits was stored as
// two upper-case hexadecimal digits of its Windows-1252 code plus this offset.
constexpr int ScrambleOffset = 7;

// The password an old scrambled value holds: "" for a blank value or the
// plain text "Error", else the decoded text (which may be "Error").
QString UnscrambleText(const QString& stored);
// The value of a text of hexadecimal digits ("0".."9", "A".."F"); any other
// character counts as its code minus 55 ("G" as 16). The result wraps at
// 32 bits.
qint32 HexToInt(const QString& digits);
