// The editors' value dialogs opened as a user opens them on a desktop with a window manager: a
// double-click on the value through the X server, whose second click lands on the main window
// and gives it the keyboard. However the dialog is run (waited for, or left running while the
// editor goes on), it is the active window with its value selected in its field, so that the
// digits the user types next and Return go into it.
#include "DesktopLineFixture.h"
#include "CAutomixMan.h"
#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CDynTableView.h"
#include "CGainView.h"
#include "CTrimView.h"
#include "CValueDlg.h"
#include "ElementType.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

struct ValueButton;
void PrintTo(const ValueButton& b, std::ostream* out);

struct ValueButton
{
    const char* name;
    int channel;
    int kind;
    int tab;
    // The value button of channel 0 on the editor's page, or null.
    std::function<QPushButton*(QWidget* page)> find;
};

void PrintTo(const ValueButton& b, std::ostream* out) { *out << b.name; }

template <class View>
View* As(QWidget* page)
{
    return dynamic_cast<View*>(page);
}

QPushButton* AutomixButton(QWidget* page, CAutomixMan::Field field)
{
    auto* view = As<CAutomixStripView>(page);
    return view ? view->Button(0, field) : nullptr;
}

const ValueButton kButtons[] = {
    {"CompAllThreshold", 0, ET_INPUT_COMP, 1,
     [](QWidget* p) { return As<CCGView>(p) ? As<CCGView>(p)->ColumnAt(0).value[CDynFormView::Threshold] : nullptr; }},
    {"CompLevelerGain", 0, ET_INPUT_COMP, 0,
     [](QWidget* p) { return As<CCGView2>(p) ? As<CCGView2>(p)->ColumnAt(0).value[CDynFormView::Gain] : nullptr; }},
    {"GateAllThreshold", 0, ET_GATE, 1, [](QWidget* p) { return AutomixButton(p, CAutomixMan::GateThreshold); }},
    {"DuckerPriorityLevel", 0, ET_GATE, 3, [](QWidget* p) { return AutomixButton(p, CAutomixMan::DuckerPriority); }},
    {"InputFader", 0, ET_INPUT_FADER, 0,
     [](QWidget* p) { return As<CGainView>(p) ? As<CGainView>(p)->GetColumn(0).value : nullptr; }},
    {"InputTrim", 0, ET_TRIM, 0,
     [](QWidget* p) { return As<CTrimView>(p) ? As<CTrimView>(p)->GetColumn(0).value : nullptr; }},
};

class ValueDialogsOnTheDesktop : public DesktopLineTest, public testing::WithParamInterface<ValueButton>
{
protected:
    QPushButton* OpenButton(const ValueButton& b)
    {
        if (!m_unit->OpenElementEditor(b.channel, b.kind, 0))
            return nullptr;
        Settle();
        QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
        tabs->setCurrentIndex(b.tab);
        Settle();
        QWidget* page = tabs->currentWidget();
        QPushButton* button = page ? b.find(page) : nullptr;
        return button && button->isVisible() && !button->visibleRegion().isEmpty() ? button : nullptr;
    }

    // The value dialog up on the screen, or null.
    static CValueDlg* ShownValueDialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<CValueDlg*>(window))
                if (dialog->isVisible() && dialog->windowHandle() && dialog->windowHandle()->isExposed())
                    return dialog;
        return nullptr;
    }

    // Counts the activations of a window.
    struct WindowActivations : QObject
    {
        explicit WindowActivations(QWidget* window) { window->installEventFilter(this); }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::WindowActivate)
                ++count;
            return false;
        }
        int count = 0;
    };

    static void Type(unsigned long keySym)
    {
        Desktop().Key(keySym, true);
        Desktop().Key(keySym, false);
    }
};

} // namespace

TEST_P(ValueDialogsOnTheDesktop, ADoubleClickedValueOpensItsDialogReadyToType)
{
    const ValueButton b = GetParam();
    QPointer<QPushButton> button = OpenButton(b);
    ASSERT_NE(button, nullptr) << b.name;
    WindowActivations mainWindow(m_frame);

    // The user double-clicks the value: the first click opens the dialog, the second lands on
    // the editor as the dialog shows, and the window manager gives the main window the keyboard.
    // From within the dialog, however it runs, the user waits for it to take the keyboard (as
    // long as a loaded machine may need), types a value and Return.
    enum class Step { Opening, Shown, Clicked, Waiting, Typed, Done } step = Step::Opening;
    QPointer<CValueDlg> dialog;
    bool ready = false;
    int settled = 0;
    int activations = 0;
    bool selected = false;
    bool accepted = false;
    QString typed;
    QElapsedTimer since;
    QTimer user;
    user.setInterval(5);
    QObject::connect(&user, &QTimer::timeout, [&] {
        switch (step) {
        case Step::Opening:
            dialog = ShownValueDialog();
            if (!dialog)
                return;
            QObject::connect(dialog, &QDialog::accepted, [&] {
                accepted = true;
                typed = dialog->GetEdit()->text();
            });
            step = Step::Shown;
            since.start();
            return;
        case Step::Shown:
            // The window manager has done with the new window (on a loaded machine it may give
            // it the keyboard late); then the second click comes.
            if (!(QApplication::activeWindow() == dialog && Desktop().KeyboardWindow() == dialog->winId()) &&
                since.elapsed() < 10000)
                return;
            mainWindow.count = 0;
            Desktop().Button(1, true);
            Desktop().Button(1, false);
            Desktop().GiveKeyboard(m_frame->winId());
            step = Step::Clicked;
            since.start();
            return;
        case Step::Clicked:
            // The program has seen the main window take the keyboard, or the keyboard is already
            // back with the dialog.
            if (mainWindow.count == 0 && Desktop().KeyboardWindow() != dialog->winId() && since.elapsed() < 10000)
                return;
            step = Step::Waiting;
            since.start();
            return;
        case Step::Waiting: {
            // Ready as the program and the server both see it, and settled: no window has
            // taken the keyboard over three looks in a row.
            const bool now = dialog && QApplication::activeWindow() == dialog && dialog->GetEdit()->hasFocus() &&
                             Desktop().KeyboardWindow() == dialog->winId();
            settled = now && mainWindow.count == activations ? settled + 1 : 0;
            activations = mainWindow.count;
            ready = settled >= 3;
            if (!ready && since.elapsed() < 10000)
                return;
            selected = dialog && !dialog->GetEdit()->text().isEmpty() &&
                       dialog->GetEdit()->selectedText() == dialog->GetEdit()->text();
            Type(XK_minus);
            Type(XK_7);
            Type(XK_Return);
            step = Step::Typed;
            since.start();
            return;
        }
        case Step::Typed:
            if (!accepted && dialog && since.elapsed() < 10000)
                return;
            if (dialog && dialog->isVisible())
                dialog->reject();
            user.stop();
            step = Step::Done;
            return;
        case Step::Done: return;
        }
    });
    user.start();

    PointAt(button, button->rect().center());
    Desktop().Button(1, true);
    Desktop().Button(1, false);
    ASSERT_TRUE(RunUntil([&] { return step == Step::Done; }, 60000)) << b.name << ": the dialog shows";
    EXPECT_TRUE(ready) << b.name << ": the dialog is the active window, its field with the keyboard";
    EXPECT_TRUE(selected) << b.name << ": the value is selected, ready to be typed over";
    EXPECT_TRUE(accepted) << b.name << ": Return took the typed value";
    EXPECT_EQ(typed, QStringLiteral("-7")) << b.name;
    ASSERT_TRUE(RunUntil([&] { return !QApplication::activeModalWidget(); }, 10000));
}

INSTANTIATE_TEST_SUITE_P(, ValueDialogsOnTheDesktop, testing::ValuesIn(kButtons),
                         [](const testing::TestParamInfo<ValueButton>& info) { return std::string(info.param.name); });
