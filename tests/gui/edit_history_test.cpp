/*
 * Exercises the document's edit history and the commands around it: edits recorded through
 * EditBase, undo and redo by command id, the history list rows, the step files in the work folder
 * and the counters historyPos and historyLast. It then covers committing an edit and taking the
 * commit back, opening another picture or a result picture, and save-as by extension. Every
 * fixture test starts from 6 by 4 pictures and reads state back through the global document, main
 * frame and view pointers. Message box texts collected in a MessageBoxRecorder are compared
 * exactly. AcceptOptions installs itself as the save options provider for its lifetime and
 * reinstalls the previous one when destroyed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/Profile.h"
#include "imaging/save_options.h"
#include "support/history_fixture.h"

using kptest::Bytes;
using kptest::EditBase;
using kptest::Enabled;
using kptest::HistoryRows;
using kptest::MessageBoxRecorder;
using kptest::ShellTest;
using kptest::StepBytes;
using kptest::StepFileExists;

namespace {

// Fixture for the history tests; adds access to the global document, byte snapshots of the base
// picture and a way to answer a command's file dialog with a path.
class EditHistoryTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // A fatal failure in the shell's own set-up leaves no document to size, so the pictures are
    // not set.
    if (HasFatalFailure()) return;
    // Base and result pictures of 6 by 4; later tests check width 6 and height 4 to tell this size
    // from one made by an edit.
    kptest::SetPictures(6, 4);
  }
  CPictavonDoc& doc() { return *g_pDoc; }
  // Bytes of the base image's pixel layer, compared against what EditBase returns and against
  // StepBytes of a step file.
  std::vector<BYTE> BasePicture() { return Bytes(*doc().baseImage, doc().baseImage->pixels); }
  // Runs a command whose file dialog is answered with the path.
  bool RunWithFile(int id, const QString& path) {
    kptest::ChooseFileInNextDialog(path);
    return ExecuteCommand(id);
  }

  // Folder for pictures written by the open and save tests; QTemporaryDir deletes it with the
  // fixture.
  QTemporaryDir dir;
};

// Expected text of the message shown when undo is asked at the first step; the next constant is
// the one for redo at the last step.
const QString kFirstStepMessage = "初期状態です。元に戻せません。";
const QString kLastStepMessage = "最新状態です。やり直せません。";

}  // namespace

// With a single recorded step there is nothing on either side of it, so both history commands stay
// disabled and the picture is untouched.
TEST_F(EditHistoryTest, OneRecordedEditCanBeNeitherUndoneNorRedone) {
  EXPECT_FALSE(Enabled(ID_HISTORY_UNDO));
  EXPECT_FALSE(Enabled(ID_HISTORY_REDO)) << "an empty history has nothing to redo";
  EditBase("ぼかし", 1);
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(doc().historyLast, 0);
  EXPECT_TRUE(StepFileExists(0));
  // The default of -5 keeps a missing entry from passing as 0, so this shows the temp file counter
  // was written.
  EXPECT_EQ(GetProfileInt("counter", "temp_file", -5), 0);
  EXPECT_EQ(HistoryRows(), QStringList{"ぼかし"});
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(0));

  EXPECT_FALSE(Enabled(ID_HISTORY_UNDO));
  EXPECT_FALSE(Enabled(ID_HISTORY_REDO));
  const auto picture = BasePicture();
  MessageBoxRecorder boxes;
  // The handlers are called directly, past the disabled commands, so they must refuse with the
  // first-step and the last-step messages in that order.
  doc().OnEditUndo();
  doc().OnEditRedo();
  EXPECT_EQ(boxes.texts, (std::vector<QString>{kFirstStepMessage, kLastStepMessage}));
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(BasePicture(), picture);
}

// Trace: edits 1 and 2 give pos 1 and last 1; undo gives pos 0 and last 1; edit 3 then overwrites
// step 1, so pos and last are both 1 and no step 2 exists.
TEST_F(EditHistoryTest, ThirdEditAfterAnUndoReplacesTheSecondStep) {
  const auto first = EditBase("ぼかし", 1);
  // Rows added with AddHistoryText go to the top of the list; they are not steps, and they stay
  // when the second step's row is replaced.
  g_pMainFrame->AddHistoryText(0, "右の画像を保存 ( r.jpg )");
  const auto second = EditBase("シャープ", 2);
  g_pMainFrame->AddHistoryText(0, "編集を確定");

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(doc().historyLast, 1);
  EXPECT_EQ(BasePicture(), first);
  // The row of step 0 is selected, whatever was inserted above it.
  EXPECT_EQ(g_pMainFrame->GetHistoryItemStep(g_pMainFrame->historyList->currentRow()), 0);
  EXPECT_TRUE(Enabled(ID_HISTORY_REDO));
  EXPECT_FALSE(Enabled(ID_HISTORY_UNDO));
  // Undo only reads step 0; step 1's file still holds the second picture until a new edit
  // overwrites it.
  EXPECT_EQ(StepBytes(1), second) << "undo writes nothing";

  const auto third = EditBase("モザイク", 3);
  EXPECT_EQ(doc().historyPos, 1);
  EXPECT_EQ(doc().historyLast, 1);
  EXPECT_EQ(StepBytes(1), third);
  EXPECT_FALSE(StepFileExists(2));
  EXPECT_EQ(HistoryRows(), (QStringList{"編集を確定", "右の画像を保存 ( r.jpg )", "ぼかし", "モザイク"}));
  // The new step's row is the fourth in HistoryRows, below the three rows above it.
  EXPECT_TRUE(g_pMainFrame->IsHistoryItemSelected(3));
  EXPECT_FALSE(Enabled(ID_HISTORY_REDO));
  EXPECT_TRUE(Enabled(ID_HISTORY_UNDO));
}

// Undo and redo across a size change must bring the size back, free a layer made at the other size
// and reset the panes' scroll size.
TEST_F(EditHistoryTest, UndoAndRedoBringBackSizesAndDropLayersOfTheOldSize) {
  g_pView->OnViewActualSize();
  const auto small = EditBase("ぼかし", 1);
  const auto large = EditBase("拡大", 2, 8, 5);
  // A source layer at the 8 by 5 size, which has to be gone once the picture is 6 by 4 again.
  doc().baseImage->CopyPixelsToSrc();
  // The pane's total size is one less than the picture in each direction: 6 by 4 gives 5 by 3, and
  // 8 by 5 gives 7 by 4 after the redo.
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(5, 3)) << "recording does not touch the panes";

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  const CKpImage& base = *doc().baseImage;
  EXPECT_EQ(base.width, 6);
  EXPECT_EQ(base.height, 4);
  EXPECT_EQ(BasePicture(), small);
  EXPECT_TRUE(base.IsSrcEmpty()) << "a layer of the old size would be read at the new one";
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(5, 3));
  EXPECT_EQ(g_pView->drawMode, DRAW_PIXELS);

  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  EXPECT_EQ(base.width, 8);
  EXPECT_EQ(BasePicture(), large);
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(7, 4));
  EXPECT_EQ(g_pCenterView->GetTotalSize(), QSize(7, 4)) << "the centre pane scrolls over the base image";
}

// Deleting step 0's file makes the undo load fail; the test checks the error message, that
// position and picture are left as they were, and that the frame is enabled again.
TEST_F(EditHistoryTest, UnreadableStepIsReportedAndChangesNothing) {
  EditBase("ぼかし", 1);
  const auto second = EditBase("シャープ", 2);
  std::remove(doc().GetHistoryFilePath(0).c_str());
  MessageBoxRecorder boxes;
  ExecuteCommand(ID_HISTORY_UNDO);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_TRUE(boxes.texts[0].contains("のアクセス中にエラーが発生しました。"))
      << boxes.texts[0].toStdString();
  EXPECT_EQ(doc().historyPos, 1);
  EXPECT_EQ(BasePicture(), second);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

// A folder at the path of step 1's file makes the write fail, so RecordHistoryStep returns false,
// shows one message and leaves counters and rows at the single first step.
TEST_F(EditHistoryTest, StepThatCannotBeWrittenIsNotRecorded) {
  EditBase("ぼかし", 1);
  // A folder where the next step's file would go.
  ASSERT_TRUE(QDir().mkpath(QFile::decodeName(doc().GetHistoryFilePath(1).c_str())));
  MessageBoxRecorder boxes;
  EXPECT_FALSE(doc().RecordHistoryStep("シャープ"));
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(doc().historyPos, 0);
  EXPECT_EQ(doc().historyLast, 0);
  EXPECT_EQ(HistoryRows(), QStringList{"ぼかし"});
}

// A session as the user has it: edits, undos and redos by command id, then
// the program ends.
TEST_F(EditHistoryTest, ScriptedSessionLeavesTheRightPictureAndFilesAndNothingAtExit) {
  // Trace: three edits give pos 2; undo, undo and redo give pos 1 (picture 1); undo gives pos 0; a
  // further undo is refused; redo gives pos 1; the fourth edit overwrites step 2; the last undo
  // gives pos 1 and last 2.
  std::vector<std::vector<BYTE>> pictures;
  for (unsigned seed : {1u, 2u, 3u}) pictures.push_back(EditBase("効果" + QString::number(seed), seed));
  for (int id : {ID_HISTORY_UNDO, ID_HISTORY_UNDO, ID_HISTORY_REDO}) ASSERT_TRUE(ExecuteCommand(id));
  EXPECT_EQ(BasePicture(), pictures[1]);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_FALSE(ExecuteCommand(ID_HISTORY_UNDO)) << "disabled at the first step";
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_REDO));
  const auto fourth = EditBase("効果4", 4);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));

  EXPECT_EQ(BasePicture(), pictures[1]);
  EXPECT_EQ(doc().historyPos, 1);
  EXPECT_EQ(doc().historyLast, 2);
  EXPECT_EQ(StepBytes(0), pictures[0]);
  EXPECT_EQ(StepBytes(1), pictures[1]);
  EXPECT_EQ(StepBytes(2), fourth);
  EXPECT_FALSE(StepFileExists(3));
  EXPECT_EQ(HistoryRows(), (QStringList{"効果1", "効果2", "効果4"}));
  // Exactly one file per recorded step: three steps, three files, with no file left from the
  // overwritten third edit.
  const QStringList files = QDir(doc().workFolder).entryList(QDir::Files);
  EXPECT_EQ(files, (QStringList{"qvarn_temp_0.tmp", "qvarn_temp_1.tmp", "qvarn_temp_2.tmp"}));

  const QString folder = doc().workFolder;
  // Ending the application removes the whole work folder; it is then started again so the shell is
  // running once more after this test.
  theApp.ExitInstance();
  EXPECT_FALSE(QFileInfo::exists(folder)) << "no step file survives exit";
  ASSERT_TRUE(theApp.InitInstance({"kestrova"}));
}

// ---- commit ------------------------------------------------------------------------------

TEST_F(EditHistoryTest, CommitKeepsThePictureItReplacesInABufferOfItsOwn) {
  // Commit replaces the base picture with the result picture and keeps the old base apart, so that
  // the base buffers can be reused without losing what taking the commit back restores.
  CPictavonDoc& d = doc();
  const auto before = BasePicture();
  kptest::SetPixel(d.resultImage->pixels, 6, 2, 1, {1, 2, 3});
  const auto result = Bytes(*d.resultImage, d.resultImage->pixels);
  // commitState is set by hand below because nothing has yet put the document in a committable
  // state.
  EXPECT_FALSE(Enabled(ID_COMMIT_EDIT)) << "nothing to commit after an open";
  d.commitState = 1;
  ASSERT_TRUE(ExecuteCommand(ID_COMMIT_EDIT));
  EXPECT_EQ(BasePicture(), result);
  // After a commit, commitState is -1 and only taking the commit back is enabled; that sets it
  // back to 1.
  EXPECT_EQ(d.commitState, -1);
  EXPECT_EQ(d.busy, 0);
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "編集を確定");
  EXPECT_EQ(d.historyLast, -1) << "no step is recorded";
  EXPECT_FALSE(Enabled(ID_COMMIT_EDIT));
  EXPECT_TRUE(Enabled(ID_UNDO_COMMIT));

  // A region effect that fails after the commit starts from the base picture.
  ASSERT_NE(d.CopyBaseToResultSource(), nullptr);
  ASSERT_TRUE(d.RestoreResultFromBase());
  ASSERT_TRUE(ExecuteCommand(ID_UNDO_COMMIT));
  EXPECT_EQ(BasePicture(), before) << "the picture from before the commit comes back";
  EXPECT_EQ(d.commitState, 1);
  EXPECT_EQ(g_pMainFrame->GetHistoryItemText(0), "確定の取り消し");
  EXPECT_FALSE(Enabled(ID_UNDO_COMMIT));
  EXPECT_EQ(d.historyLast, -1);
}

// While busy, commit returns at once, and taking back a commit that never happened leaves
// commitState at 1 and the picture unchanged.
TEST_F(EditHistoryTest, CommitGuards) {
  CPictavonDoc& d = doc();
  d.commitState = 1;
  d.busy = 1;
  EXPECT_FALSE(Enabled(ID_COMMIT_EDIT));
  const auto before = BasePicture();
  d.OnCommitEdit();
  EXPECT_EQ(d.commitState, 1) << "returns at once while busy";
  d.busy = 0;
  d.OnUndoCommit();
  EXPECT_EQ(d.commitState, 1) << "nothing was committed";
  EXPECT_EQ(BasePicture(), before);
}

// The edit after the commit changes the picture to 8 by 5; taking the commit back must restore 6
// by 4, free the 8 by 5 source layer and reset the pane to 5 by 3.
TEST_F(EditHistoryTest, TakingTheCommitBackRestoresThePictureWithItsSize) {
  CPictavonDoc& d = doc();
  const auto before = BasePicture();
  d.commitState = 1;
  ASSERT_TRUE(ExecuteCommand(ID_COMMIT_EDIT));
  // An edit of another size after the commit, with a layer of that size.
  EditBase("拡大", 2, 8, 5);
  d.baseImage->CopyPixelsToSrc();
  ASSERT_TRUE(ExecuteCommand(ID_UNDO_COMMIT));
  EXPECT_EQ(d.baseImage->width, 6);
  EXPECT_EQ(d.baseImage->height, 4);
  EXPECT_EQ(BasePicture(), before);
  EXPECT_TRUE(d.baseImage->IsSrcEmpty());
  EXPECT_EQ(g_pView->GetTotalSize(), QSize(5, 3));
}

// ---- another picture opened -----------------------------------------------------------------

TEST_F(EditHistoryTest, OpeningAnotherPictureKeepsTheHistoryButNothingCrossesSizes) {
  // Opening a 9 by 7 picture keeps the history, so an undo can bring back the 6 by 4 step 0 while
  // the result picture stays 9 wide.
  CPictavonDoc& d = doc();
  const auto old = EditBase("ぼかし", 1);
  const QString large = dir.filePath("large.png");
  ASSERT_TRUE(kptest::WritePicture(large, 9, 7));
  ASSERT_TRUE(RunWithFile(ID_OPEN_IMAGE, large));
  EditBase("シャープ", 2);
  ASSERT_TRUE(ExecuteCommand(ID_HISTORY_UNDO));
  EXPECT_EQ(d.baseImage->width, 6);
  EXPECT_EQ(d.baseImage->height, 4);
  EXPECT_EQ(BasePicture(), old);
  EXPECT_EQ(d.resultImage->width, 9);

  // The base and the result picture now differ in size.
  MessageBoxRecorder boxes;
  d.commitState = 1;
  // Commit with base and result of different sizes is refused with one message and changes neither
  // commitState nor the picture; the two copy calls below refuse as well, without a message.
  ExecuteCommand(ID_COMMIT_EDIT);
  EXPECT_EQ(BasePicture(), old);
  EXPECT_EQ(d.commitState, 1);
  EXPECT_EQ(d.CopyBaseToResultSource(), nullptr);
  EXPECT_FALSE(d.RestoreResultFromBase());
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0], "編集中の画像と結果の画像のサイズが異なるため、確定できません。");

  // A result picture of the base's size may come in; one of another size may not.
  const QString sameJpeg = dir.filePath("same.jpg");
  ASSERT_TRUE(kptest::WritePicture(sameJpeg, 6, 4));
  const QString otherJpeg = dir.filePath("other.jpg");
  ASSERT_TRUE(kptest::WritePicture(otherJpeg, 9, 7));
  // A result picture of another size is refused with a message and the old result object is kept;
  // one of the base's size loads without any further message.
  CKpImage* keptResult = d.resultImage;
  ASSERT_TRUE(RunWithFile(ID_OPEN_RESULT_IMAGE, otherJpeg));
  EXPECT_EQ(d.resultImage, keptResult);
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[1], "編集中の画像とサイズが異なります。\nファイルを読み込むことができません。");
  ASSERT_TRUE(RunWithFile(ID_OPEN_RESULT_IMAGE, sameJpeg));
  EXPECT_EQ(d.resultImage->width, 6);
  EXPECT_EQ(d.resultImage->height, 4);
  EXPECT_EQ(boxes.texts.size(), 2u);
}

// ---- open into the result image -------------------------------------------------------------

TEST_F(EditHistoryTest, OpenIntoTheResultImageLoadsWhileBusyAndKeepsTheOldOneOnFailure) {
  // beforeSaved is set and two files are created: step 0's history file and the mosaic's before
  // picture. Loading a result picture must clear the flag and delete only the mosaic file.
  CPictavonDoc& d = doc();
  const QString jpeg = dir.filePath("r.jpg");
  ASSERT_TRUE(kptest::WritePicture(jpeg, 6, 4));
  d.beforeSaved = 1;
  QFile(QFile::decodeName(d.GetHistoryFilePath(0).c_str())).open(QIODevice::WriteOnly);
  QFile(QFile::decodeName(d.MosaicPicturePath(false).c_str())).open(QIODevice::WriteOnly);
  MessageBoxRecorder boxes;
  EXPECT_TRUE(Enabled(ID_OPEN_RESULT_IMAGE));
  ASSERT_TRUE(RunWithFile(ID_OPEN_RESULT_IMAGE, jpeg));
  EXPECT_TRUE(boxes.texts.empty()) << "the load is not taken for an abort";
  ASSERT_NE(d.resultImage, nullptr);
  EXPECT_NE(d.resultImage->pixels, nullptr);
  EXPECT_TRUE(d.resultImage->IsOverEmpty());
  EXPECT_EQ(d.busy, 0);
  EXPECT_TRUE(g_pMainFrame->isEnabled());
  EXPECT_EQ(d.beforeSaved, 0);
  EXPECT_FALSE(QFile::exists(QFile::decodeName(d.MosaicPicturePath(false).c_str())));
  EXPECT_TRUE(StepFileExists(0)) << "the history step is not the mosaic's before picture";

  CKpImage* kept = d.resultImage;
  const QString broken = dir.filePath("broken.jpg");
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  f.close();
  // A file that is not a picture gives exactly one message, and the result image pointer is the
  // one from the earlier load.
  ASSERT_TRUE(RunWithFile(ID_OPEN_RESULT_IMAGE, broken));
  EXPECT_EQ(boxes.texts, std::vector<QString>{"ファイルを開けませんでした。"});
  EXPECT_EQ(d.resultImage, kept);

  // Cancel changes nothing; a running operation refuses it.
  ASSERT_TRUE(RunWithFile(ID_OPEN_RESULT_IMAGE, QString()));
  EXPECT_EQ(d.resultImage, kept);
  d.busy = 1;
  EXPECT_FALSE(Enabled(ID_OPEN_RESULT_IMAGE));
  d.busy = 0;
}

// ---- save as --------------------------------------------------------------------------------

TEST(SaveTypeFromExtension, AnyCaseAndTheLongForms) {
  // The type is chosen by the last extension in any case, including the long forms jpeg and tiff;
  // gif, no extension, a dot only in a folder name ("dir.jpg/a.txt") and a trailing unknown
  // extension ("a.jpg.txt") all give -1.
  const struct {
    const char* name;
    int type;
  } cases[] = {{"a.jpg", CKpImage::SAVE_JPEG},
               {"a.JPG", CKpImage::SAVE_JPEG},
               {"a.jpeg", CKpImage::SAVE_JPEG},
               {"a.bmp", CKpImage::SAVE_BMP},
               {"a.Bmp", CKpImage::SAVE_BMP},
               {"a.png", CKpImage::SAVE_PNG},
               {"a.PNG", CKpImage::SAVE_PNG},
               {"a.tif", CKpImage::SAVE_TIFF},
               {"a.TIFF", CKpImage::SAVE_TIFF},
               {"a.gif", -1},
               {"a", -1},
               {"dir.jpg/a.txt", -1},
               {"a.jpg.txt", -1}};
  for (const auto& c : cases) EXPECT_EQ(CPictavonDoc::SaveTypeFromExtension(c.name), c.type) << c.name;
}

namespace {

// Confirms (or cancels) every option dialog with its opening values.
class AcceptOptions final : public kp::SaveOptionsProvider {
 public:
  // accept_ is declared before previous_, so the members are initialised in the order written;
  // installing this object returns the provider it replaces, which the destructor puts back.
  explicit AcceptOptions(bool accept = true) : accept_(accept), previous_(kp::SetSaveOptionsProvider(this)) {}
  ~AcceptOptions() override { kp::SetSaveOptionsProvider(previous_); }
  // The comma expression counts the question and then returns the fixed answer; the options are
  // left as the dialog opened them.
  bool AskJpeg(kp::JpegSaveOptions&) override { return ++asked, accept_; }
  bool AskPng(kp::PngSaveOptions&) override { return ++asked, accept_; }
  bool AskTiff(kp::TiffSaveOptions&) override { return ++asked, accept_; }
  int asked = 0;

 private:
  bool accept_;
  kp::SaveOptionsProvider* previous_;
};

}  // namespace

// Each name is saved through its file dialog and the written file's first bytes are compared with
// those expected for its type; the name without an extension must come out as a BMP file.
TEST_F(EditHistoryTest, SaveAsWritesTheTypeOfTheExtension) {
  AcceptOptions options;
  const struct {
    const char* name;
    std::vector<BYTE> magic;
  } cases[] = {{"a.JPG", {0xFF, 0xD8}},  {"b.tif", {'I', 'I', 42, 0}}, {"c.tiff", {'I', 'I', 42, 0}},
               {"d.jpeg", {0xFF, 0xD8}}, {"e.bmp", {'B', 'M'}},        {"f.Png", {0x89, 'P', 'N', 'G'}},
               {"g", {'B', 'M'}}};
  MessageBoxRecorder boxes;
  for (const auto& c : cases) {
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(RunWithFile(ID_SAVE_IMAGE_AS, path)) << c.name;
    // A name without an extension takes the default one.
    const QString written = QFileInfo(path).suffix().isEmpty() ? path + ".bmp" : path;
    const auto bytes = kptest::ReadFileBytes(QFile::encodeName(written).toStdString());
    ASSERT_GE(bytes.size(), c.magic.size()) << c.name;
    EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin())) << c.name;
  }
  EXPECT_TRUE(boxes.texts.empty());
  // Reloading the saved BMP into a fresh image's source layer must give the base picture's bytes.
  CKpImage back;
  back.LoadSrcBmp(QFile::encodeName(dir.filePath("e.bmp")).toStdString());
  EXPECT_EQ(Bytes(back, back.srcPixels), BasePicture());

  // An extension with no save type is refused with one message and writes no file.
  ASSERT_TRUE(RunWithFile(ID_SAVE_IMAGE_AS, dir.filePath("h.gif")));
  EXPECT_EQ(boxes.texts, std::vector<QString>{"ファイルを保存できませんでした。"});
  EXPECT_FALSE(QFile::exists(dir.filePath("h.gif")));
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

// Both the JPEG and the TIFF options dialogs are answered with cancel (asked is 2), and neither
// writes a file or shows a message.
TEST_F(EditHistoryTest, CancelInTheOptionsDialogIsACancel) {
  AcceptOptions cancel(false);
  MessageBoxRecorder boxes;
  for (const char* name : {"a.jpg", "b.tif"}) {
    ASSERT_TRUE(RunWithFile(ID_SAVE_IMAGE_AS, dir.filePath(name))) << name;
    EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name;
  }
  EXPECT_EQ(cancel.asked, 2);
  // The streamed text is only evaluated when the expectation fails, that is when texts holds at
  // least one entry.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0].toStdString();
  EXPECT_TRUE(g_pMainFrame->isEnabled());
}

// Both commands need a base picture and are off while compositeMode is set, even with steps to
// undo.
TEST_F(EditHistoryTest, HistoryCommandsNeedAPictureAndAreOffInCompositionMode) {
  EditBase("ぼかし", 1);
  EditBase("シャープ", 2);
  EXPECT_TRUE(Enabled(ID_HISTORY_UNDO));
  EXPECT_TRUE(Enabled(ID_SAVE_IMAGE_AS));
  doc().compositeMode = 1;
  for (int id : {ID_HISTORY_UNDO, ID_SAVE_IMAGE_AS}) EXPECT_FALSE(Enabled(id)) << id;
  doc().compositeMode = 0;
  // The pointer is cleared after the delete so the document does not keep a dangling base image.
  delete doc().baseImage;
  doc().baseImage = nullptr;
  for (int id : {ID_HISTORY_UNDO, ID_SAVE_IMAGE_AS}) EXPECT_FALSE(Enabled(id)) << id;
}
