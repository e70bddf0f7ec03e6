#pragma once
#include "Layout0853.h"

#include <QDialog>
#include <QString>

#include <array>

class QLineEdit;

// "Crossfade time settings": the crossfade time of each of the sixteen memories, and one field
// that sets all of them at once. Times are tenths of a second on the 0.5 s grid, 0.0-10.0 s.
class CCrossfadeDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kAllField = Layout0853::kMemories;
    static constexpr int kFields = kAllField + 1; // Memory 1-16 and all memories

    explicit CCrossfadeDlg(QWidget* parent = nullptr);
    ~CCrossfadeDlg() override;

    // 0-15 Memory 1-16 (set before running, read after OK); 16 the common value, -1 mixed.
    std::array<int, kFields> times{};

    QLineEdit* Edit(int field) const { return m_edits[static_cast<std::size_t>(field)]; }
    // An arrow of a field's spin pressed: +1 up (0.5 s more), -1 down.
    void Spin(int field, int steps);

    // The leading number of a text (as C's atof reads it) in tenths, clamped and snapped down
    // to the 0.5 s grid; a text without a number gives 0.
    static int ParseTenths(const QString& text);
    // Clamps and snaps a time in tenths to the 0.5 s grid, 0-100.
    static int SnapTenths(int tenths);
    // "%d.%d"; -1 gives "----".
    static QString FormatTenths(int tenths);

public slots:
    void accept() override;

private:
    void ShowTimes();
    int CommonValue() const;
    void OnMemoryEdited(int field);
    void OnAllEdited();
    void ShowText(int field, const QString& text);

    std::array<QLineEdit*, kFields> m_edits{};
    bool m_updating = false;
};
