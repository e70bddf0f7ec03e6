#pragma once
#include "WinTypes.h"

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;

// The common part of the contact input and output dialogs: eight pins a page, one row a pin
// with its function, parameter, control and position buttons and twelve channel boxes. The
// dialog edits its own copy of the 32 pin words; the caller takes them after OK.
class CContactDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPins = 32;
    static constexpr int kRows = 8;
    static constexpr int kChannels = 12;

    std::array<DWORD, kPins> words{};
    // Pages of eight pins (more than one with a larger control module).
    int pageCount = 1;

    static int Function(DWORD word) { return static_cast<int>(word >> 24); }
    static int Parameter(DWORD word) { return static_cast<int>((word >> 16) & 0xFF); }
    static int Low(DWORD word) { return static_cast<int>((word >> 16) & 0x0F); }  // channel or line
    static int High(DWORD word) { return static_cast<int>((word >> 20) & 0x0F); } // side or slot
    static DWORD Make(int function, int parameter, DWORD word)
    {
        return static_cast<DWORD>(function & 0xFF) << 24 | static_cast<DWORD>(parameter & 0xFF) << 16 | (word & 0xFFFF);
    }

    int CurrentPage() const;
    void SetPage(int page);
    // The pin index of a row on the current page, -1 outside the pages.
    int PinOf(int row) const;

    // Row controls, for the tests and the menus.
    QPushButton* FunctionButton(int row) const { return m_rows[static_cast<std::size_t>(row)].function; }
    QPushButton* ParameterButton(int row) const { return m_rows[static_cast<std::size_t>(row)].parameter; }
    QPushButton* ControlButton(int row) const { return m_rows[static_cast<std::size_t>(row)].control; }
    QPushButton* PositionButton(int row) const { return m_rows[static_cast<std::size_t>(row)].position; }
    QCheckBox* ChannelBox(int row, int channel) const
    {
        return m_rows[static_cast<std::size_t>(row)].channels[static_cast<std::size_t>(channel)];
    }
    QLabel* PinLabel(int row) const { return m_rows[static_cast<std::size_t>(row)].pin; }
    QTabBar* Tabs() const { return m_tabs; }

    // The menus a row's buttons open, with their items greyed and checked as they show.
    virtual QMenu* BuildFunctionMenu(int row) = 0;
    QMenu* BuildParameterMenu(int row);
    QMenu* BuildControlMenu(int row);
    QMenu* BuildPositionMenu(int row);

    // What the menu items and boxes do to a row's pin (item positions as in the menus).
    virtual void ChooseFunction(int row, int item) = 0;
    void ChooseMemory(int row, int memory); // 0-15
    void ChooseLine(int row, int line);     // 0-3
    void ChooseContact(int row, int contact);
    void ChooseControl(int row, int item);  // 0 Make, 1 Pulse
    void ChooseSide(int row, int side);     // 0 input, 1 output
    void ChooseSlot(int row, int slot);     // 0-5
    void ChooseChannel(int row, int channel);

    void ShowRow(int row);

protected:
    CContactDlg(bool input, const QString& caption, QWidget* parent);

    // Which parts a function shows.
    virtual bool HasMemoryParameter(int function) const = 0;
    virtual bool HasContactParameter(int function) const = 0;
    virtual bool HasLineParameter(int function) const = 0;
    virtual bool HasSide(int function) const = 0;
    virtual QString FunctionText(int function) const = 0;
    // After a side or channel change: the partner pin keeps the same target.
    virtual void SyncPartner(int row) { (void)row; }

    QMenu* NewMenu();
    // A numbered menu item's number with its mnemonic: "&1" to "&9", then "10(&A)" onwards.
    static QString MenuNumber(int n);
    // Whether a pin index names one of the 32 words.
    static bool IsPin(int pin) { return pin >= 0 && pin < kPins; }
    // A checkable item that runs `run` when chosen.
    static QAction* AddMenuItem(QMenu* menu, const QString& text, bool checked, std::function<void()> run);
    DWORD& Word(int row) { return words[static_cast<std::size_t>(PinOf(row))]; }

private:
    struct Row
    {
        QLabel* pin = nullptr;
        QPushButton* function = nullptr;
        QPushButton* parameter = nullptr;
        QPushButton* control = nullptr;
        QPushButton* position = nullptr;
        QGroupBox* group = nullptr;
        std::array<QCheckBox*, kChannels> channels{};
    };

    void Pop(int row, QPushButton* button, QMenu* menu);
    // The tabs for the caller's page count, and every row enabled and shown: when the dialog
    // opens, not when it comes back from the task bar on the page the user left it.
    void BuildPages();
    // Each column as wide as the widest text its buttons can show, so that no column changes
    // its width as the functions change.
    void FitColumns();
    void ShowAll();

    bool m_input;
    std::array<Row, kRows> m_rows;
    QTabBar* m_tabs;
};
