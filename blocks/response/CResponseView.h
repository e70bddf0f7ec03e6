#pragma once
// The crossover group's response view: the response of each output's chain, measurements laid
// over them, and their sum ("Combined"), on one graph or two.
#include "CBlockView.h"
#include "MeasuredResponseFile.h"

class CCalibrationDlg;
class CColorSwatchButton;
class CResponseGraphWnd;
class CResponseMan;
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QMenu;
class QPushButton;

class CResponseView : public CBlockView {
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
    void OnManagerDestroyed() override;

    // The menus and dialogs the buttons open (popup / open(), so callers can drive them).
    QMenu* OpenTypeMenu();
    QMenu* OpenImportMenu();
    QFileDialog* OpenImportDialog(int row);
    CCalibrationDlg* OpenCalibration();
    void OnDisplayCommand(int id);
    // Imports the file into the row; a file that cannot be used is reported, naming the line.
    bool ImportFile(int row, const QString& path);
    // The text that tells why a file was refused.
    static QString ImportErrorText(const MeasuredResponseFile::Result& result, const QString& path);

    CResponseGraphWnd* GetGraphWnd(int i) const { return m_graphs[i]; }
    QPushButton* GetTypeButton() const { return m_type; }
    QPushButton* GetImportButton() const { return m_import; }
    QPushButton* GetAdjustButton() const { return m_adjust; }
    QPushButton* GetScaleButton() const { return m_scale; }
    QGroupBox* GetRowBox(int row) const { return m_boxes[row]; }
    QCheckBox* GetShowButton(int row) const { return m_shows[row]; }
    QCheckBox* GetOnButton(int row) const { return m_ons[row]; }
    CColorSwatchButton* GetSwatch(int row) const { return m_swatches[row]; }
    QString GetTypeText() const;

protected:
    std::intptr_t OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

private:
    void ShowRowNames();
    void ShowSwatch(int row);
    void LayoutGraphs();
    void ShowTypeText();
    void PickColour(int row);
    // The sum of the ways again, after any of them changed.
    void RecalcCombined();

    CResponseMan* m_response = nullptr;
    CResponseGraphWnd* m_graphs[2] = {};
    QPushButton* m_type = nullptr;
    QPushButton* m_scale = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_adjust = nullptr;
    QGroupBox* m_boxes[kRows] = {};
    QCheckBox* m_shows[kRows] = {};
    QCheckBox* m_ons[kRows - 1] = {};
    CColorSwatchButton* m_swatches[kRows] = {};
};
