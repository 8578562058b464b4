#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeView>

#include "platform/gui/fontsizedialog.h"
#include "platform/gui/qtdialogservice.h"
#include "platform/gui/qttextmeasurer.h"
#include "support/modal.h"
#include "support/waiting.h"

namespace {

TEST(NameFilters, PipePairsBecomeQtFilters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Torvak Family File (*.tvk)|*.tvk|All Files (*.*)|*.*|",
         "Torvak Family File (*.tvk);;All Files (*)"},
        {"GEDCOM Files (*.ged)|*.ged|", "GEDCOM Files (*.ged)"},
        {"Web pages|*.htm;*.html", "Web pages (*.htm *.html)"},
        {"Broken|", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtNameFilters(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
}

TEST(QtTextMeasurer, MeasuresInTwipsAtNinetySixDpi) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);  // pixel sizes make the expected twips exact
    const QtTextMeasurer measurer(font);
    EXPECT_DOUBLE_EQ(measurer.textWidth(QString()), 0);
    const double one = measurer.textWidth(QStringLiteral("M"));
    EXPECT_GT(one, 0);
    EXPECT_NEAR(measurer.textWidth(QStringLiteral("MMMM")), 4 * one, 1.0);
    EXPECT_NEAR(measurer.textHeight(), 20 * 15 * 1.15, 20 * 15 * 0.25);

    // A point size is taken at 96 dpi: 15 pt is 20 pixels.
    QFont points(QStringLiteral("Liberation Sans"));
    points.setPointSizeF(15);
    EXPECT_NEAR(QtTextMeasurer(points).textWidth(QStringLiteral("MMMM")),
                measurer.textWidth(QStringLiteral("MMMM")), 30.0);
}

}  // namespace

namespace {

// A request that limits the sizes gets a list of exactly those sizes.
TEST(FontSizeDialog, OffersOnlyTheSizesTheRequestAllows) {
    struct Case {
        int minSize, maxSize;
        double asked;
        QList<int> offered;
        int chosen;
    };
    const Case cases[] = {
        {0, 10, 8, {6, 7, 8, 9, 10}, 8},  // the charts: up to 10 points
        {0, 10, 12, {6, 7, 8, 9, 10}, 10},
        {10, 10, 14, {10}, 10},  // the family data form: 10 points only
        {13, 13, 13, {13}, 13},  // no usual size in the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(OfferedFontSizes(c.minSize, c.maxSize), c.offered);
        FontDialogRequest request;
        request.name = QStringLiteral("Liberation Sans");
        request.size = c.asked;
        request.bold = true;
        request.flags = cdl::CFScreenFonts | cdl::CFPrinterFonts | cdl::CFLimitSize;
        request.minSize = c.minSize;
        request.maxSize = c.maxSize;
        const FontSizeDialog dialog(request);
        EXPECT_EQ(dialog.sizes(), c.offered);
        const FontDialogResult choice = dialog.choice();
        EXPECT_EQ(choice.size, c.chosen);
        EXPECT_TRUE(choice.bold);
        EXPECT_FALSE(choice.italic);
    }
}

// The labels name their controls (Alt and the letter goes there; no "&"
// shows), and the dialog is no larger than what it holds: the size list as
// tall as a few of its rows, the window at its layout's own size.
TEST(FontSizeDialog, LabelsNameTheirControlsAndNoRoomIsLeftEmpty) {
    FontDialogRequest request;
    request.name = QStringLiteral("Liberation Sans");
    request.size = 8;
    request.flags = cdl::CFScreenFonts | cdl::CFPrinterFonts | cdl::CFLimitSize;
    request.maxSize = 10;
    FontSizeDialog dialog(request);
    dialog.show();
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    int withMnemonic = 0;
    for (const QLabel* label : labels) {
        if (!label->text().contains('&')) continue;
        ++withMnemonic;
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    EXPECT_EQ(withMnemonic, 2);
    auto* family = dialog.findChild<QWidget*>("family");
    auto* sizes = dialog.findChild<QListWidget*>("sizes");
    ASSERT_TRUE(family && sizes);
    for (const QLabel* label : labels) {
        if (label->text() == "&Font:") {
            EXPECT_EQ(label->buddy(), family);
        }
        if (label->text() == "&Size:") {
            EXPECT_EQ(label->buddy(), sizes);
        }
    }
    EXPECT_LE(sizes->height(), sizes->sizeHintForRow(0) * 8 + 2 * sizes->frameWidth());
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    // Bold and italic stand right under the family, beside the sizes.
    auto* bold = dialog.findChild<QWidget*>("bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_LE(bold->y() - family->geometry().bottom(), 2 * family->height());
}

// The reports bring a stored font size into the sizes their Font dialog
// takes, named once in the dialog service: the unlimited dialog's size box
// must take exactly those.
TEST(FontDialogs, TheSizeBoxTakesTheSizesTheServiceNames) {
    QFontDialog dialog;
    const QIntValidator* sizes = nullptr;
    for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (const auto* v = qobject_cast<const QIntValidator*>(edit->validator())) sizes = v;
    ASSERT_NE(sizes, nullptr);
    EXPECT_EQ(sizes->bottom(), cdl::FontSmallestSize);
    EXPECT_EQ(sizes->top(), cdl::FontLargestSize);
}

// Placed at the narrow size the program asks for, a file dialog still shows
// every column of its detail view whole, centred where it was asked for.
// A report's font name may not be installed ("Arial"): both font dialogs
// open on the installed family it prints with, so that OK after changing
// only the size answers that family, the same one each time, and the size.
TEST(FontDialogs, OnlyWhatTheUserChangesChanges) {
    QtDialogService service;
    struct Case {
        const char* name;
        const char* prints;
        bool limited;
    };
    const Case cases[] = {
        {"Arial", "Liberation Sans", false},           {"Times New Roman", "Liberation Serif", false},
        {"Liberation Sans", "Liberation Sans", false}, {"Arial", "Liberation Sans", true},
        {"Times New Roman", "Liberation Serif", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.limited ? " limited" : ""));
        FontDialogRequest start;
        start.name = QString::fromLatin1(c.name);
        EXPECT_EQ(FontDialogStartFont(start).family(), c.prints);
        QString name = QString::fromLatin1(c.name);
        // Twice: the second time from what the first answered.
        for (int round = 0; round < 2; ++round) {
            FontDialogRequest request;
            request.name = name;
            request.size = 8;
            request.flags = cdl::CFScreenFonts | cdl::CFPrinterFonts;
            if (c.limited) {
                request.flags |= cdl::CFLimitSize;
                request.maxSize = 10;
            }
            testmodal::ModalScript script;
            if (c.limited) {
                script.on<FontSizeDialog>([](FontSizeDialog* dialog) {
                    auto* sizes = dialog->findChild<QListWidget*>(QStringLiteral("sizes"));
                    ASSERT_NE(sizes, nullptr);
                    sizes->setCurrentRow(int(dialog->sizes().indexOf(10)));
                    dialog->accept();
                });
            } else {
                script.on<QFontDialog>([](QFontDialog* dialog) {
                    QFont f = dialog->currentFont();
                    f.setPointSize(10);
                    dialog->setCurrentFont(f);
                    dialog->accept();
                });
            }
            FontDialogResult result;
            script.run([&] { result = service.font(request); });
            ASSERT_TRUE(result.accepted);
            EXPECT_EQ(result.name, c.prints);
            EXPECT_EQ(result.size, 10);
            EXPECT_FALSE(result.bold);
            name = result.name;
        }
    }
}

TEST(FileDialogs, ShowTheirColumnsWholeAtTheAskedPlace) {
    QtDialogService service;
    QTemporaryDir folder;
    QFile file(folder.path() + QStringLiteral("/A family kept on a Sunday afternoon.tvk"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        FileDialogRequest request;
        request.title = QStringLiteral("Open");
        request.filter = QStringLiteral("Torvak Family File (*.tvk)|*.tvk|");
        request.initialDir = folder.path();
        // The narrow size, centred on the screen (800 pixels wide here).
        request.placement = QRect(115 * 15, 150 * 15, 570 * 15, 300 * 15);
        bool seen = false;
        testmodal::ModalScript script;
        script.on<QFileDialog>([&](QFileDialog* dialog) {
            seen = true;
            const auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            // Each column as wide as its entries, once the folder has loaded.
            const auto whole = [view] {
                if (view->model()->rowCount(view->rootIndex()) < 1) return false;
                for (int c = 0; c < view->header()->count(); ++c)
                    if (view->header()->sectionSize(c) <
                        std::min(static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c), 400))
                        return false;
                return view->header()->length() <= view->viewport()->width();
            };
            EXPECT_TRUE(testwait::until(whole, "the file dialog's columns as wide as their entries"));
            EXPECT_NEAR(dialog->geometry().center().x(), 115 + 570 / 2, 2);
            EXPECT_GE(dialog->height(), 300);
            dialog->reject();
        });
        script.run([&] { static_cast<void>(save ? service.saveFile(request) : service.openFile(request)); });
        EXPECT_TRUE(seen);
    }
}

}  // namespace
