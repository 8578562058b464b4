#pragma once
// Opening web pages and local files with the desktop's default program. Web
// addresses come from the settings file, which anyone can edit: only http and
// https addresses are opened, and nothing ever goes through a shell.

#include <functional>

#include <QString>
#include <QUrl>

// Opens an http or https address; any other address is refused (false).
bool OpenWebAddress(const QString& address);
// Opens a local file with the desktop's default program for its type.
bool OpenLocalFile(const QString& path);

// The maker's upgrade page: [Web] UpgradePage (the base address ending in
// "/upgrade/") followed by "16306.htm"; empty when the setting is missing.
QString UpgradePageAddress();

// The maker's technical-support contact page, [Web] ContactPage, and home
// page, [Web] HomePage; empty when the setting is missing.
QString ContactPageAddress();
QString HomePageAddress();

// Replaces the desktop opener (tests record the addresses instead of opening
// them); an empty function restores QDesktopServices.
void setUrlOpener(std::function<bool(const QUrl&)> opener);
