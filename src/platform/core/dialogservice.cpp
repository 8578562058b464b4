#include "platform/core/dialogservice.h"

#include <QFileInfo>

namespace {
class CancellingService : public DialogService {
public:
    FileDialogResult openFile(const FileDialogRequest&) override { return {}; }
    FileDialogResult saveFile(const FileDialogRequest&) override { return {}; }
    PrintDialogResult print(const PrintDialogRequest&) override { return {}; }
    PrintDialogResult printerSetup(const PrintDialogRequest&) override { return {}; }
    FontDialogResult font(const FontDialogRequest&) override { return {}; }
    ColourDialogResult colour(const ColourDialogRequest&) override { return {}; }
    FolderDialogResult folder(const FolderDialogRequest&) override { return {}; }
};

DialogService* g_service = nullptr;

QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

FileDialogResult finish(const FileDialogRequest& request, const QString& chosen, bool addExtension) {
    FileDialogResult result;
    result.accepted = true;
    result.filterIndex = request.filterIndex;
    result.fileName = chosen;
    QString ext = extensionOf(chosen);
    if (addExtension && ext.isEmpty() && !request.defaultExt.isEmpty() &&
        !chosen.endsWith(QLatin1Char('/'))) {
        if (!result.fileName.endsWith(QLatin1Char('.'))) result.fileName += QLatin1Char('.');
        result.fileName += request.defaultExt;
        ext = request.defaultExt;
    }
    result.flags = request.flags & ~cdl::OFNExtensionDifferent;
    if (!request.defaultExt.isEmpty() && ext.compare(request.defaultExt, Qt::CaseInsensitive) != 0)
        result.flags |= cdl::OFNExtensionDifferent;
    return result;
}
}  // namespace

DialogService& dialogService() {
    static CancellingService fallback;
    return g_service ? *g_service : fallback;
}

void setDialogService(DialogService* service) {
    g_service = service;
}

namespace cdl {
FileDialogResult finishSave(const FileDialogRequest& request, const QString& chosen) {
    return finish(request, chosen, true);
}
FileDialogResult finishOpen(const FileDialogRequest& request, const QString& chosen) {
    return finish(request, chosen, false);
}
}  // namespace cdl

FileDialogResult ScriptedDialogService::openFile(const FileDialogRequest& request) {
    m_kinds.append(Open);
    m_fileRequests.append(request);
    if (m_files.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    const QString chosen = m_files.takeFirst();
    return chosen.isEmpty() ? FileDialogResult{} : cdl::finishOpen(request, chosen);
}

FileDialogResult ScriptedDialogService::saveFile(const FileDialogRequest& request) {
    m_kinds.append(Save);
    m_fileRequests.append(request);
    if (m_files.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    const QString chosen = m_files.takeFirst();
    return chosen.isEmpty() ? FileDialogResult{} : cdl::finishSave(request, chosen);
}

PrintDialogResult ScriptedDialogService::print(const PrintDialogRequest& request) {
    m_kinds.append(Print);
    m_printRequests.append(request);
    if (m_prints.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    return m_prints.takeFirst();
}

PrintDialogResult ScriptedDialogService::printerSetup(const PrintDialogRequest& request) {
    m_kinds.append(PrinterSetup);
    m_printRequests.append(request);
    if (m_prints.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    return m_prints.takeFirst();
}

FontDialogResult ScriptedDialogService::font(const FontDialogRequest& request) {
    m_kinds.append(Font);
    m_fontRequests.append(request);
    if (m_fonts.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    return m_fonts.takeFirst();
}

ColourDialogResult ScriptedDialogService::colour(const ColourDialogRequest& request) {
    m_kinds.append(Colour);
    m_colourRequests.append(request);
    if (m_colours.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    return m_colours.takeFirst();
}

FolderDialogResult ScriptedDialogService::folder(const FolderDialogRequest& request) {
    m_kinds.append(Folder);
    m_folderRequests.append(request);
    if (m_folders.isEmpty()) {
        ++m_unanswered;
        return {};
    }
    const QString chosen = m_folders.takeFirst();
    if (chosen.isEmpty()) return {};
    return FolderDialogResult{true, chosen};
}

int ScriptedDialogService::pendingAnswers() const {
    return static_cast<int>(m_files.size() + m_prints.size() + m_fonts.size() + m_colours.size() +
                            m_folders.size());
}

void ScriptedDialogService::clear() {
    m_files.clear();
    m_prints.clear();
    m_fonts.clear();
    m_colours.clear();
    m_folders.clear();
    m_kinds.clear();
    m_fileRequests.clear();
    m_printRequests.clear();
    m_fontRequests.clear();
    m_colourRequests.clear();
    m_folderRequests.clear();
    m_unanswered = 0;
}
