#pragma once
#include "CFlowWnd.h"
#include "CInplaceEdit.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

class CDev0853;
class ILayoutDocument;
class QMenu;

// The signal-flow diagram of one Q-530 unit: 770 x 350 pixels with a row per input and per
// output, the module cards, the matrix, the effect loop and the names. Everything is read from
// the unit on every paint; the element keeps its rectangles, the selection and the pixels of its
// last picture with the record they were drawn from.
class CFlow0853 : public CFlowWnd, public IInplaceEditListener
{
    DECLARE_DYNCREATE(CFlow0853)

public:
    static constexpr int kWidth = 770;
    static constexpr int kHeight = 350;
    // Selection parts.
    enum Part
    {
        PART_NONE = -1,
        PART_INPUT_FIRST = 0, // Trim, HPF/PEQ, Comp/Leveler, GATE, Fader
        PART_MATRIX = 5,
        PART_OUTPUT_FIRST = 6, // Fader, crossover, Filter, Comp, Delay
        PART_OUTPUT_DELAY = 10,
        PART_EFFECT = 11,
        PART_FBS = 12,
        PART_SLOT = 13,
    };
    // Name-box channels of part -1.
    static constexpr int kOutputNameChannel = 12;
    static constexpr int kUnitNameChannel = 20;

    CFlow0853();
    ~CFlow0853() override;

    void SetDevice(CDev0853* unit) { m_unit = unit; }
    CDev0853* GetDevice() const { return m_unit; }
    // The channel the selected block's commands act on: a member of a crossover combination
    // gives its head.
    int GetEditChannel() const;
    // The channel counts the diagram draws: the unit's, held to 2-12 inputs and 1-8 outputs.
    void GetDrawCounts(int* inputs, int* outputs) const;

    // --- geometry and drawing (CFlow0853.cpp)
    int Layout(int top) override;
    void Draw(QPainter* painter, BOOL showSelection) override;
    void InvalidateSelection() override;
    void InvalidateMatrix() override;
    void InvalidateAutomixGroup(int input) override;
    void InvalidateCompLabel(int input) override;
    void InvalidateDelayColumn(int output) override;
    void InvalidateNames() override;
    void UpdateLevelLamps(QPainter* painter) override;
    void UpdateModuleStatus(QPainter* painter) override;

    // --- hit test, selection, editors, keyboard (CFlow0853Select.cpp)
    void ClickAt(int x, int y) override;
    void HitTest(int x, int y, int* channel, int* part) override;
    void GetSelectionRect(RECT* out) override;
    void GetSelection(int* channel, int* part) override;
    void OnDoubleClick() override;
    void OnEnterKey() override;
    void MoveSelection(int direction) override;
    void OpenSelectedBlockEditors() override;
    int SetSelected(BOOL selected) override;
    void SelectChannel(int channel) override;
    ElementType GetBlockKind(int channel, int part) override;
    POINT GetBlockPoint(int channel, ElementType kind) override;
    BOOL IsShowingStoredMemory() override;
    void OnUnitConfigured() override;
    void OnUnitReconfigured() override;
    void OnXoverConfigured() override;
    BOOL StartDrag(RECT* start) override;
    DROPEFFECT DragOver(const QMimeData* data, DWORD keyState, int x, int y) override;
    BOOL Drop(const QMimeData* data, DROPEFFECT effect, int x, int y) override;

    // --- naming, grouping, block commands, menus (CFlow0853Commands.cpp)
    BOOL CanRename() override;
    void BeginRename() override;
    BOOL IsEditing() override;
    void ApplyName(const std::string& text) override;
    void OnInplaceEditText(QString* text) override;
    void EditUndo() override;
    void EditCut() override;
    void EditCopy() override;
    void EditPaste() override;
    void JoinGroup(int group) override;
    void NewGroup(int mode) override;
    void EnableStereoLink() override;
    void DisableStereoLink() override;
    int GetUnitType() override;
    void OnContextMenu(int x, int y) override;
    void OnUnitContextMenu(int x, int y) override;
    void UpdateNewGroupSameValue(CCmdUI* cmdUI) override;
    void UpdateNewGroupKeepOffset(CCmdUI* cmdUI) override;
    void UpdateDisableStereoLink(CCmdUI* cmdUI) override;
    void UpdateEnableStereoLink(CCmdUI* cmdUI) override;
    void UpdateReleaseCombination(CCmdUI* cmdUI) override;
    void UpdateSaveXoverTemplate(CCmdUI* cmdUI) override;
    void Cut() override;
    void Copy() override;
    void Paste(int mode) override;
    void Clear() override;
    void UpdateCut(CCmdUI* cmdUI) override;
    void UpdateCopy(CCmdUI* cmdUI) override;
    void UpdatePaste(CCmdUI* cmdUI, int mode) override;
    void UpdateClear(CCmdUI* cmdUI) override;
    void SetWriteProtect(int level) override;
    void UpdateWriteProtect(CCmdUI* cmdUI) override;
    void UpdateXoverCombination(CCmdUI* cmdUI) override;
    void UpdateXoverSlope(CCmdUI* cmdUI) override;
    void UpdateNames(CCmdUI* cmdUI) override;

    // The context menu of the given resource number, as it would be shown now (commands carry
    // their numbers as action data; states from the main window's routing). Caller owns it.
    QMenu* BuildMenu(int menuId);
    // The same for any caller (the unit view's unit menu); slopeGreyed greys "Slope...".
    static QMenu* MakeMenu(int menuId, ILayoutDocument* document, bool slopeGreyed);
    // The shared in-place edit of every flow element (null before the first rename and once
    // an element has gone).
    static CInplaceEdit* GetInplaceEdit();

    // Rectangles, for the view and the tests.
    RECT GetInputBlockRect(int input, int column) const { return m_inputBlocks[input][column]; }
    RECT GetOutputBlockRect(int output, int column) const { return m_outputBlocks[output][column]; }
    RECT GetInputNameRect(int input) const { return m_inputNames[input]; }
    RECT GetOutputNameRect(int output) const { return m_outputNames[output]; }
    RECT GetUnitNameRect() const { return m_unitName; }
    RECT GetMatrixRect() const { return m_matrix; }
    RECT GetSlotRect(int slot) const { return m_slots[slot]; }
    RECT GetEffectRect() const { return m_effect; }
    RECT GetFbsRect() const { return m_fbs; }
    RECT GetInputLampRect(int input) const { return m_inputLamps[input]; }
    RECT GetOutputLampRect(int output) const { return m_outputLamps[output]; }
    // The font of the names and of their edit, as the last layout chose it.
    const QFont& GetNameFont() const { return m_nameFont; }

private:
    // Ends the shared in-place edit, with any rename it holds.
    static void DropInplaceEdit();
    // Drawing steps.
    void DrawDiagram(QPainter& painter, BOOL showSelection);
    void DrawLamps(QPainter& painter);
    // A name cut to the room given, in pixels.
    const QString& FitNameOnce(const QString& name, int room);
    void DrawNames(QPainter& painter);
    void DrawConnections(QPainter& painter);
    void DrawSlotCards(QPainter& painter, BOOL showSelection);
    void DrawInputRows(QPainter& painter, BOOL showSelection);
    void DrawOutputRows(QPainter& painter, BOOL showSelection);
    void DrawCardLabels(QPainter& painter);
    void DrawBlockLabels(QPainter& painter);
    void DrawMatrix(QPainter& painter);
    void DrawBlock(QPainter& painter, const RECT& rect, bool doubleHeight, bool protectedBlock, bool blended);
    void DrawLamp(QPainter& painter, const RECT& rect, int state);

    // Selection helpers.
    BOOL HitSlot(int x, int y, int* slot, bool clickable) const;
    BOOL HitBlock(int x, int y, int* channel, int* part) const;
    // Whether the input slot holds a card with an editor.
    bool CardHasEditor(int slot) const;
    RECT PartRect(int channel, int part) const;
    bool IsBlockPart(int part) const { return part >= 0; }
    bool IsEmptyPart(int channel, int part) const;
    void TrackMenu(int menuId, int x, int y);
    // The block a drop at (x, y) would paste into: FALSE when there is none.
    BOOL DropTarget(int x, int y, int* channel, int* kind);
    void ScrollIntoView(const RECT& rect);
    void Invalidate(const RECT& rect);
    ILayoutDocument* Document() const;
    int ElementKind() { return GetBlockKind(GetEditChannel(), m_part); }
    int BlockLevel();
    BOOL UnitAllowsEditing() const;
    void AfterBlockDataChange();
    void RelayoutAndRefresh();
    QString CurrentName() const;

    int m_part = PART_MATRIX;
    int m_channel = -1;
    int m_lastOutput = 0;
    int m_lastInput = 0;
    CDev0853* m_unit = nullptr;
    RECT m_unitName;
    RECT m_outputNames[8];
    RECT m_inputNames[12];
    RECT m_matrix;
    RECT m_outputLamps[8];
    RECT m_inputLamps[12];
    RECT m_outputBlocks[8][5];
    RECT m_inputBlocks[12][5];
    RECT m_slots[8];
    RECT m_effect;
    RECT m_fbs;
    int m_moduleStatusCache[12] = {};
    int m_inputLampCache[12] = {};
    int m_outputLampCache[8] = {};
    int m_top = 0;
    // The last picture: its pixels, the record they were drawn from, and whether a drawing is
    // for the picture (the lamps then go in unlit and are drawn on top afterwards).
    QImage m_picture;
    QByteArray m_pictureRecord;
    bool m_drawingPicture = false;
    QFont m_nameFont;
    QFont m_fittedBase;
    QHash<QString, QString> m_fitted;
};
