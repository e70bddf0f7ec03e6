#pragma once
// The crossover group's response view: the response of each output's chain, measurements laid
// over them, and their sum ("Combined"), on one graph or two.
#include "CResponseViewBase.h"
#include "MeasuredResponseFile.h"

class CCalibrationDlg;
class CResponseMan;
class QFileDialog;
class QGroupBox;

class CResponseView : public CResponseViewBase {
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    enum {
        ID_KIND_FIRST = 32890,  // 32890-32892 single display, 32893-32895 the dual pairs
        ID_IMPORT_FIRST = 32832,
        ID_RELEASE_IMPORT = 32954,
    };

    explicit CResponseView(QWidget* parent = nullptr);
    ~CResponseView() override;

    void OnInitialUpdate() override;

    // The menus and dialogs the buttons open (popup / open(), so callers can drive them).
    QMenu* OpenImportMenu();
    QFileDialog* OpenImportDialog(int row);
    CCalibrationDlg* OpenCalibration();
    // Imports the file into the row; a file that cannot be used is reported, naming the line.
    bool ImportFile(int row, const QString& path);
    // The text that tells why a file was refused.
    static QString ImportErrorText(const MeasuredResponseFile::Result& result, const QString& path);

    QPushButton* GetImportButton() const { return m_import; }
    QPushButton* GetAdjustButton() const { return m_adjust; }
    QGroupBox* GetRowBox(int row) const { return m_boxes[row]; }
    QPushButton* GetShowButton(int row) const { return m_shows[row]; }
    QPushButton* GetOnButton(int row) const { return m_ons[row]; }
    CColorSwatchButton* GetSwatch(int row) const { return Swatch(row); }

protected:
    COLORREF RowColour(int row) const override;
    bool SetRowColour(int row, COLORREF colour) override;
    int RowOfCurve(int curve) const override;
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // A row's box that gets its size cuts its output's name to it again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CResponseMan* Response() const;
    // Why a file was not taken, in the program's message box.
    void ShowRefusal(const QString& text);
    void ShowRowNames();
    // The output's name in the row's box, cut with "..." to the room the box has now.
    void ShowRowName(int row);
    // Every way's points read their records again, and the sum follows them.
    void RefreshWays();
    // The sum of the ways again, after any of them changed.
    void RecalcCombined();

    QPushButton* m_import = nullptr;
    QPushButton* m_adjust = nullptr;
    QGroupBox* m_boxes[kRows] = {};
    QPushButton* m_shows[kRows] = {};
    QPushButton* m_ons[kRows - 1] = {};
};
