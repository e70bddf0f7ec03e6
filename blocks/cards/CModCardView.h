#pragma once
#include "CBlockView.h"

#include <array>

class CModCardMan;
class QGroupBox;
class QLabel;

// What the input module card editors share: the dark form, the group box of each input of the
// slot captioned with the input's name, and on the digital cards the status the unit reports
// for each input (lock, sampling frequency, pre-emphasis), red while an input is not locked.
class CModCardView : public CBlockView
{
    Q_OBJECT

public:
    explicit CModCardView(QWidget* parent = nullptr);

    // The slot the manager is set to; its inputs are 2 * slot and 2 * slot + 1.
    int Slot() const;
    int InputOf(int k) const { return 2 * Slot() + k; }
    QGroupBox* InputBox(int k) const { return m_boxes[static_cast<std::size_t>(k)]; }
    QLabel* StatusStatic(int k) const { return m_status[static_cast<std::size_t>(k)]; }
    QLabel* FsStatic(int k) const { return m_fs[static_cast<std::size_t>(k)]; }
    QLabel* EmphasisStatic(int k) const { return m_emphasis[static_cast<std::size_t>(k)]; }

    void RefreshCaptions();
    void RefreshStatus();

protected:
    CModCardMan* CardManager() const;
    QWidget* Form() const { return m_form; }
    QLabel* AddLabel(const QString& text, const QRect& place);
    // The group boxes of both inputs; captions are cut to width less a margin.
    void CreateInputBoxes(int captionWidth);
    // The status rows of both inputs and their labels, from (x, y) on.
    void CreateStatusPart(int x, int y);
    // Sets the scroll size of the form.
    void SetFormSize(int width, int height);

    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    static void SetStaticText(QLabel* label, const QString& text);
    void PaintStatus(int k);

    QWidget* m_form;
    int m_captionWidth = 100;
    std::array<QGroupBox*, 2> m_boxes{};
    std::array<QLabel*, 2> m_status{};
    std::array<QLabel*, 2> m_fs{};
    std::array<QLabel*, 2> m_emphasis{};
};
