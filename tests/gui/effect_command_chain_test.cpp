// Every effect command in registry order, each at its dialog's start values,
// on one random picture; then the two legacy convolutions repeated on the
// flat picture the chain leaves, with events arriving while they run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/ColorDialog.h"
#include "app/Dialog.h"
#include "effects/commands/EffectCommandRegistry.h"
#include "platform/host.h"
#include "resources/resource_ids.h"
#include "support/effect_command_fixture.h"

using kptest::Bytes;
using kptest::StepBytes;

namespace {

constexpr int kMesh = 32840;             // 網目
constexpr int kOutlineTwoPass = 32876;   // 輪郭抽出

// Answers every modal dialog with OK at its start values, as a user who
// only confirms would; file dialogs are cancelled (no file to give), and a
// dialog that refuses OK a few times is cancelled.
class ConfirmEveryDialog {
 public:
  ConfirmEveryDialog() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start();
  }

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) return;
    tries_ = modal == last_ ? tries_ + 1 : 0;
    last_ = modal;
    if (qobject_cast<QFileDialog*>(modal) || tries_ > 20) {
      dialog->reject();
      return;
    }
    auto* own = qobject_cast<CDialog*>(modal);
    auto* ok = own ? qobject_cast<QAbstractButton*>(own->GetDlgItem(IDOK)) : nullptr;
    if (ok)
      ok->click();
    else
      dialog->accept();
  }
  QTimer timer_;
  QPointer<QWidget> last_;
  int tries_ = 0;
};

// The colour picker confirmed at the colour it starts with.
class StartColour : public IColorPicker {
 public:
  bool PickColor(COLORREF initial, unsigned, COLORREF& chosen) override {
    chosen = initial;
    return true;
  }
};

// The base image's layers and their changed flags.
struct Layers {
  int width = 0, height = 0;
  std::vector<BYTE> pixels, src, over, mask;
  BYTE maskChanged = 0, overChanged = 0, extraChanged = 0;

  static Layers Of(const CKpImage& image) {
    return {image.width,
            image.height,
            Bytes(image, image.pixels),
            Bytes(image, image.srcPixels),
            Bytes(image, image.overPixels),
            Bytes(image, image.maskPixels),
            image.maskChanged,
            image.overChanged,
            image.extraChanged};
  }
  void Into(CKpImage& image) const {
    const auto put = [&](BYTE*& layer, const std::vector<BYTE>& bytes) {
      CKpImage::FreeLayer(layer);
      if (bytes.empty()) return;
      layer = image.AllocLayer();
      std::memcpy(layer, bytes.data(), bytes.size());
    };
    image.width = width;
    image.height = height;
    put(image.pixels, pixels);
    put(image.srcPixels, src);
    put(image.overPixels, over);
    put(image.maskPixels, mask);
    image.maskChanged = maskChanged;
    image.overChanged = overChanged;
    image.extraChanged = extraChanged;
  }
};

// The program's host, except that the first `late` requests to serve events
// are let go: the first time a command serves its events comes that many
// rows in, as when the pump's pace meets a slow row.
class LatePump final : public kp::ForwardingHost {
 public:
  explicit LatePump(int late) : late_(late) {}
  bool served() const { return served_; }
  void PumpMessages() override {
    if (late_ > 0) {
      --late_;
      return;
    }
    served_ = true;
    ForwardingHost::PumpMessages();
  }

 private:
  int late_;
  bool served_ = false;
};

// Keeps every processor busy while it lives.
class BusyProcessors {
 public:
  BusyProcessors() {
    const unsigned n = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      threads_.emplace_back([this] {
        unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) asm volatile("" : "+r"(spin));
      });
  }
  ~BusyProcessors() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

class CommandChainTest : public kptest::SizedEffectCommandTest<61, 47> {
 protected:
  void SetUp() override {
    SizedEffectCommandTest::SetUp();
    if (HasFatalFailure()) return;
    std::mt19937 random(20261215);
    CKpImage& b = base();
    for (int row = 0; row < b.height; ++row)
      for (int i = 0; i < 3 * b.width; ++i) b.pixels[row * b.Stride() + i] = static_cast<BYTE>(random());
    doc().colorPicker = &picker_;
  }
  void TearDown() override {
    doc().colorPicker = nullptr;
    SizedEffectCommandTest::TearDown();
  }
  // The registry's commands in order up to 網目; the picture they leave is
  // flat. What 網目 and then 輪郭抽出 make of it: 網目 weighs 21 cells by 1
  // and divides by 21, so the flat picture stays; the 7 x 7 pass of 輪郭抽出
  // weighs -1 in all, so each channel becomes its negative value, clamped
  // to 0.
  struct FlatState {
    Layers layers;
    std::vector<BYTE> meshed, outlined;
  };
  FlatState RunChainToTheMesh() {
    ConfirmEveryDialog confirm;
    for (const effects::EffectCommandRow* row : effects::AllEffectCommands()) {
      if (row->id == kMesh) break;
      ExecuteCommand(row->id);
    }
    const std::vector<BYTE> flat = Picture();
    EXPECT_EQ(flat, Flat(flat.data())) << "the chain has made the picture flat";
    const BYTE black[3] = {0, 0, 0};
    return {Layers::Of(base()), flat, Flat(black)};
  }
  // The layer rows (bottom-up) where the current picture differs from
  // `expected`, or nothing.
  static std::string RowsDiffering(const std::vector<BYTE>& expected) {
    const std::vector<BYTE> now = Picture();
    if (now.size() != expected.size()) return "the picture's size";
    std::string rows;
    const std::size_t stride = static_cast<std::size_t>(base().Stride());
    for (std::size_t at = 0; at < now.size(); at += stride)
      if (!std::equal(now.begin() + at, now.begin() + at + stride, expected.begin() + at))
        rows += (rows.empty() ? "" : " ") + std::to_string(at / stride);
    return rows;
  }
  // The picture with every pixel of the colour given (bytes blue, green, red).
  static std::vector<BYTE> Flat(const BYTE* bgr) {
    auto image = kptest::MakeSolid(base().width, base().height, kptest::Rgb{bgr[2], bgr[1], bgr[0]});
    return Bytes(*image, image->pixels);
  }

  kptest::MessageBoxRecorder boxes_;
  StartColour picker_;
};

}  // namespace

TEST_F(CommandChainTest, LegacyConvolutionsOfTheFlatPictureGiveTheSameBytesWhateverEventComes) {
  const FlatState flat = RunChainToTheMesh();
  ASSERT_FALSE(HasFailure());

  struct Event {
    const char* what;
    std::function<void()> queue;
  };
  const Event events[] = {
      {"nothing", [] {}},
      {"a repaint of the main pane", [] { g_pView->update(); }},
      {"the same command again", [] { QTimer::singleShot(0, [] { ExecuteCommand(kMesh); }); }},
      {"an undo", [] { QTimer::singleShot(0, [] { ExecuteCommand(ID_HISTORY_UNDO); }); }},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.what);
    for (int repeat = 0; repeat < 3; ++repeat) {
      flat.layers.Into(base());
      event.queue();
      ASSERT_TRUE(ExecuteCommand(kMesh));
      EXPECT_EQ(RowsDiffering(flat.meshed), "");
      event.queue();
      ASSERT_TRUE(ExecuteCommand(kOutlineTwoPass));
      EXPECT_EQ(RowsDiffering(flat.outlined), "");
      EXPECT_EQ(StepBytes(doc().historyPos), flat.outlined);
    }
  }

  // The events waiting since the command began (the repaint of the frame
  // it disabled among them) served first at any row of the command.
  for (int id : {kMesh, kOutlineTwoPass}) {
    const std::vector<BYTE>& expected = id == kMesh ? flat.meshed : flat.outlined;
    for (int late = 0;; ++late) {
      SCOPED_TRACE(testing::Message() << id << ", events first served after " << late << " rows");
      flat.layers.Into(base());
      LatePump pump(late);
      ASSERT_TRUE(ExecuteCommand(id));
      ASSERT_EQ(RowsDiffering(expected), "");
      if (!pump.served()) break;
    }
  }
}

TEST_F(CommandChainTest, LegacyConvolutionsRepeatToTheSameBytesOnALoadedMachine) {
  const FlatState flat = RunChainToTheMesh();
  ASSERT_FALSE(HasFailure());
  // The program's own pace of serving events, with every processor taken,
  // and a repaint of the main pane waiting before each command.
  CGuiHost::SetPumpInterval(CGuiHost::kPumpIntervalMs);
  BusyProcessors load;
  for (int repeat = 0; repeat < 150; ++repeat) {
    SCOPED_TRACE(repeat);
    flat.layers.Into(base());
    g_pView->update();
    ASSERT_TRUE(ExecuteCommand(kMesh));
    ASSERT_EQ(RowsDiffering(flat.meshed), "");
    g_pView->update();
    ASSERT_TRUE(ExecuteCommand(kOutlineTwoPass));
    ASSERT_EQ(RowsDiffering(flat.outlined), "");
  }
}
