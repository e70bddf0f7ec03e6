/*
 * Exercises the matrix manager of a 12-input, 8-output unit: crosspoint indexing, the routing and
 * level setters with their undo steps, reset and paste of the whole block, level texts, printing
 * and the plug-in read interface. Each test builds a fresh CMatrixMan over the fixture's store.
 * Results are checked through Value and UndoSteps on that store, not only through the manager's
 * getters, so a write to the wrong record or a missing undo step shows up.
 */
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTestSupport.h"
#include "CArchive.h"
#include "CMatrixMan.h"
#include "CMemFile.h"

namespace {

using L = Layout0853;

struct MatrixFixture : BlockFixture
{
    // Configure runs in the constructor, so every test starts from a configured manager.
    MatrixFixture() : matrix(&Store(), 0) { matrix.Configure(); }
    CMatrixMan matrix;
};

} // namespace

TEST_F(MatrixFixture, CountsAndTheMissingMicBusCell)
{
    EXPECT_EQ(matrix.GetInputCount(), 12);
    EXPECT_EQ(matrix.GetOutputCount(), 8);
    // Columns 0..7 index as column + 8 * row, so (3, 2) gives 3 + 16 = 19. The MIC bus column 8
    // follows the 13 × 8 block as 104 + row, so (8, 5) gives 109.
    EXPECT_EQ(CMatrixMan::GetCrosspointIndex(3, 2), 19);
    EXPECT_EQ(CMatrixMan::GetCrosspointIndex(8, 5), 109);
    // Column 8 with row 12 is the MIC bus feeding itself. That cell does not exist, so it reads as
    // unrouted.
    EXPECT_EQ(matrix.IsRouted(8, 12, -1), 0);
    EXPECT_EQ(matrix.IsRouted(8, 0, -1), 1);   // inputs feed the MIC bus
    EXPECT_EQ(matrix.IsRouted(3, 12, -1), 1);  // the MIC bus feeds every output
    EXPECT_EQ(matrix.IsRouted(3, 0, -1), 0);
    // The cell that does not exist would name the first compressor record: nothing is written.
    const DWORD comp = Value(L::InComp(0));
    // Its index would be 104 + 12 = 116, one past the last crosspoint. The setter must skip the
    // cell, as the unchanged word and the zero undo steps show.
    matrix.SetLevel(8, 12, -20, FALSE);
    EXPECT_EQ(Value(L::InComp(0)), comp);
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(MatrixFixture, LinkedBlockSetsAllFourCrosspointsInOneStep)
{
    // Inputs 0 and 1 and outputs 2 and 3 become linked pairs, so a setter on any one of the four
    // cells writes the whole 2 × 2 block.
    LinkInputPair(0);
    LinkOutputPair(2);
    matrix.SetLevel(3, 1, -12, FALSE);
    for (int row : {0, 1})
        for (int column : {2, 3})
            EXPECT_EQ(matrix.GetLevel(column, row, -1), -12) << row << "," << column;
    // Column 4 lies outside the linked output pair and keeps its default level.
    EXPECT_EQ(matrix.GetLevel(4, 1, -1), 0);
    // All four writes share one undo step.
    EXPECT_EQ(UndoSteps(), 1);
    matrix.SetRouting(3, 1, 1, FALSE);
    for (int row : {0, 1})
        for (int column : {2, 3})
            EXPECT_EQ(matrix.IsRouted(column, row, -1), 1);
    EXPECT_EQ(UndoSteps(), 2);
    // The first undo takes back the routing step and the second the level step, restoring every
    // cell of the block.
    Undo(&matrix);
    Undo(&matrix);
    for (int row : {0, 1})
        for (int column : {2, 3}) {
            EXPECT_EQ(matrix.GetLevel(column, row, -1), 0);
            EXPECT_EQ(matrix.IsRouted(column, row, -1), 0);
        }
}

TEST_F(MatrixFixture, UndoOfAResetRestoresEveryRoutingAndCrosspointWord)
{
    // The edits touch the first cell, a middle cell and the last MIC bus cell, so the snapshot
    // differs from the defaults across the range.
    matrix.SetLevel(0, 0, -30, FALSE);
    matrix.SetRouting(5, 7, 1, FALSE);
    matrix.SetLevel(8, 11, -70, FALSE);
    std::vector<DWORD> before;
    // Records 740 through 868 are the 129 words that the reset and its undo must cover.
    for (int r = 740; r <= 868; ++r)
        before.push_back(Value(r));
    matrix.ResetElement(0, 6);
    EXPECT_EQ(matrix.GetLevel(0, 0, -1), 0);
    EXPECT_EQ(matrix.IsRouted(5, 7, -1), 0);
    // After the reset, the first and the thirteenth words of the range hold the default words
    // shown.
    EXPECT_EQ(Value(740), 0x0100000Au);
    EXPECT_EQ(Value(752), 0x00FF0000u);
    Undo(&matrix);
    for (int r = 740; r <= 868; ++r)
        EXPECT_EQ(Value(r), before[static_cast<std::size_t>(r - 740)]) << r;
    // The restore message carries 6, the element number passed to ResetElement, in its high half.
    EXPECT_TRUE(DocumentGot({UM_BLOCKRESTORED, 0, 0x0006FFFF}));
    EXPECT_TRUE(DocumentGot({UM_PARAMETERSCHANGED, 0, 0}));
}

TEST_F(MatrixFixture, CrosspointTexts)
{
    // A level of -70 prints as minus infinity. With the third argument TRUE the unit is appended,
    // as in "-3 dB".
    EXPECT_EQ(CMatrixMan::FormatCrosspointLevel(-70, FALSE, TRUE), "-Inf.");
    EXPECT_EQ(CMatrixMan::FormatCrosspointLevel(-3, FALSE, TRUE), "-3 dB");
    // The second argument TRUE adds a trailing asterisk. The positive level 5 prints as 0, the
    // same as a level of 0.
    EXPECT_EQ(CMatrixMan::FormatCrosspointLevel(0, TRUE, FALSE), " 0*");
    EXPECT_EQ(CMatrixMan::FormatCrosspointLevel(5, FALSE, FALSE), " 0");
}

TEST_F(MatrixFixture, PrintsRoutedCrosspointsInBlackAndOthersInGrey)
{
    // Cell (0, 0) is routed but at -70, which shows that the print colour follows the routing and
    // not the level.
    matrix.SetRouting(0, 0, 1, FALSE);
    matrix.SetLevel(0, 0, -70, FALSE);
    CPageWriter& w = Writer();
    matrix.PrintTitle(&w);
    matrix.PrintHeader(&w);
    // Thirteen rows are printed: the 12 inputs and then the MIC bus row.
    EXPECT_EQ(matrix.PrintRows(&w, -1), 13);
    EXPECT_EQ(Specs(Row(0)), (std::vector<CellSpec>{{"Matrix", 50, 15}}));
    const auto header = Specs(Row(1));
    ASSERT_EQ(header.size(), 10u);
    // The header has a blank corner cell, the 8 outputs and the MIC bus column: ten cells in all.
    EXPECT_EQ(header[0], (CellSpec{"", 5, 15}));
    EXPECT_EQ(header[1], (CellSpec{"Output 1", 5, 14}));
    EXPECT_EQ(header[9], (CellSpec{"MIC Bus", 5, 14}));
    const auto first = Row(2);
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0].text, "Input 1");
    EXPECT_EQ(first[1].text, "-Inf.");
    EXPECT_EQ(first[1].color, kPrintBlack);
    EXPECT_EQ(first[2].text, " 0 dB");
    // Cell (1, 0) is not routed, so its 0 dB level is printed in grey.
    EXPECT_EQ(first[2].color, kPrintGrey);
    EXPECT_EQ(first[9].color, kPrintBlack); // feeds the MIC bus
    const auto micBus = Row(14);
    ASSERT_EQ(micBus.size(), 10u);
    EXPECT_EQ(micBus[0].text, "MIC Bus");
    EXPECT_EQ(micBus[1].color, kPrintBlack);
    // The MIC bus row's own MIC bus cell does not exist, so it is printed with no text and no
    // borders.
    EXPECT_FALSE(micBus[9].hasText);
    EXPECT_EQ(micBus[9].borders, 0);
    // Printing changes the surface colour from cell to cell, and PrintRows sets it back to black
    // at the end.
    EXPECT_EQ(surface->color, kPrintBlack); // restored
    EXPECT_EQ(matrix.CountUsedChannels(-1), 0);
}

TEST_F(MatrixFixture, PasteTakesABlockOfTheSameSizeAndRefusesAnother)
{
    matrix.SetLevel(1, 2, -9, FALSE);
    matrix.SetRouting(4, 0, 1, FALSE);
    CMemFile file;
    {
        CArchive out(file, CArchive::store);
        // WriteBlock writes element 6 of unit 0 into the memory file in the form that PasteElement
        // reads back.
        Store().WriteBlock(0, 6, out);
    }
    matrix.ResetElement(0, 6);
    ASSERT_EQ(matrix.GetLevel(1, 2, -1), 0);
    file.SeekToBegin();
    {
        CArchive in(file, CArchive::load);
        EXPECT_TRUE(matrix.PasteElement(0, 6, in, 0));
    }
    EXPECT_EQ(matrix.GetLevel(1, 2, -1), -9);
    EXPECT_EQ(matrix.IsRouted(4, 0, -1), 1);

    // The same block from a unit with four outputs.
    std::vector<BYTE> bytes = file.Bytes();
    // Per the comment above, this makes the block read as coming from a unit with four outputs.
    bytes[12] = 4;
    CMemFile other(bytes);
    matrix.ResetElement(0, 6);
    const int steps = UndoSteps();
    CArchive in(other, CArchive::load);
    // A block of another size is refused as a whole: no crosspoint changes and no undo step is
    // recorded.
    EXPECT_FALSE(matrix.PasteElement(0, 6, in, 0));
    EXPECT_EQ(matrix.GetLevel(1, 2, -1), 0);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(MatrixFixture, EveryCrosspointIndexFollowsTheLayoutAndRecord869IsNeverTouched)
{
    const DWORD guard = Value(869);
    // The loop visits all 13 rows and 9 columns, including the missing cell (8, 12), and writes a
    // level and a routing to each one.
    for (int row = 0; row <= 12; ++row)
        for (int column = 0; column <= 8; ++column) {
            const int expected = column == 8 ? 104 + row : column + 8 * row;
            EXPECT_EQ(CMatrixMan::GetCrosspointIndex(column, row), expected);
            matrix.SetLevel(column, row, -30, FALSE);
            matrix.SetRouting(column, row, 1, FALSE);
            if (CMatrixMan::IsCrosspoint(column, row)) {
                // The largest real index is 115, for cell (8, 11), which lands on record 868. Cell
                // (8, 12) would land on 869, and the guard checks that this record stays
                // untouched.
                EXPECT_LE(753 + expected, 868);
                EXPECT_EQ(matrix.GetLevel(column, row, -1), -30);
            }
        }
    EXPECT_EQ(Value(869), guard);
}

TEST_F(MatrixFixture, SettersTakeWhatTheEditorGivesThem)
{
    // The editor holds levels within -70 .. 0; the setter writes what it is given.
    matrix.SetLevel(2, 4, -90, FALSE);
    // The setter applies no range limit, so -90 is stored and read back.
    EXPECT_EQ(matrix.GetLevel(2, 4, -1), -90);
    // A routing written again is written again, in a step of its own.
    const int steps = UndoSteps();
    // Routing (8, 0) is already on in a new unit, yet writing it again still records a step.
    matrix.SetRouting(8, 0, 1, FALSE);
    EXPECT_EQ(UndoSteps(), steps + 1);
    // A linked block whose chosen crosspoint holds the level already is left as it is.
    LinkInputPair(0);
    LinkOutputPair(2);
    // Writing the raw word directly sets the chosen cell without an undo step and without copying
    // to the other three cells of the block.
    SetValue(L::Crosspoint(1, 3), WithHighHalf(Value(L::Crosspoint(1, 3)), -120));
    // The setter checks only the chosen cell, finds the level already there and returns. So cell
    // (2, 0) keeps 0 and no step is added.
    matrix.SetLevel(3, 1, -12, FALSE);
    EXPECT_EQ(matrix.GetLevel(2, 0, -1), 0);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(MatrixFixture, ThePlugInInterfaceReadsACrosspointAndWhetherItIsRouted)
{
    matrix.SetLevel(3, 1, -12, TRUE);
    std::string text;
    BOOL off = FALSE;
    // GetCrosspointText returns 0 and fills in both the formatted level and the off flag.
    EXPECT_EQ(matrix.GetMatrixBlockInfo()->GetCrosspointText(3, 1, -1, &off, &text), 0);
    EXPECT_EQ(text, "-12 dB");
    EXPECT_TRUE(off) << "a new unit routes an input to the MIC bus only";
}
