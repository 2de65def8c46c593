// The viewer's own message boxes, shown for real: each opens over the main frame, also
// just after a dialog or another box has closed and no window is active, and each is wide
// enough for its caption.
#include <sys/file.h>
#include <fcntl.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>

#include "tallyview/delete_oldest_dlg.h"
#include "tallyview/delimiter_dlg.h"
#include "tallyview/main_frame.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/user_name_dlg.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

struct SeenBox {
  std::string    text;
  const QWidget* parent;
  const QWindow* transientParent;
  int            width;
  int            captionWidth;  // the caption in a bold title font, and the title bar's buttons
};

// What a dialog leaves behind when it closes: no active window, for a moment.
void OpenAndCloseADialog(QWidget* parent) {
  QDialog dlg(parent);
  dlg.show();
  QApplication::processEvents();
  dlg.accept();
  QApplication::processEvents();
}

class Boxes : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    tallyview::SetMessageHandler({});  // the real boxes, answered below
    closer_.setInterval(5);
    QObject::connect(&closer_, &QTimer::timeout, [this] { AnswerOpenBoxes(); });
    closer_.start();
  }
  void TearDown() override {
    closer_.stop();
    tallyview::SetDelimiterAsker({});
    tallyview::SetDeleteCountAsker({});
    tallyview::SetUserNameAsker({});
    ViewerTest::TearDown();
  }
  // Notes every box shown and answers it Yes or OK.
  void AnswerOpenBoxes() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      QFont title = QApplication::font();
      title.setBold(true);
      seen_.push_back({box->text().toStdString(), box->parentWidget(),
                       box->windowHandle() ? box->windowHandle()->transientParent() : nullptr, box->width(),
                       QFontMetrics(title).horizontalAdvance(box->windowTitle()) +
                           tallyview::TITLE_DECORATION_ALLOWANCE});
      QAbstractButton* answer = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)
                                                              : box->button(QMessageBox::Ok);
      answer->click();
    }
  }
  QTimer               closer_;
  std::vector<SeenBox> seen_;
};

struct BoxCase {
  const char* name;
  std::function<void(tallyview::CMainFrame*, const fs::path&)> act;
  std::vector<std::string> texts;  // the boxes, in order
};

TEST_F(Boxes, OpenOverTheFrameAndWideEnoughForTheirCaption) {
  const BoxCase cases[] = {
      {"export",
       [](tallyview::CMainFrame* frame, const fs::path&) {
         tallyview::SetDelimiterAsker([](QWidget* parent, int) -> std::optional<int> {
           OpenAndCloseADialog(parent);
           return 1;
         });
         frame->OnCommand(tallyview::ID_FILE_EXPORT_TEXT);
       },
       {"Result database saved as resultex.txt"}},
      {"nothing displayed to delete",
       [](tallyview::CMainFrame* frame, const fs::path&) {
         frame->TopicCombo()->setCurrentIndex(9);  // "Time": no records
         emit frame->TopicCombo()->activated(9);
         frame->OnCommand(tallyview::ID_EDIT_DELETE_DISPLAYED);
       },
       {"Are you sure you want to delete all the records displayed on the screen?", "No records to delete!"}},
      {"more oldest records than stored",
       [](tallyview::CMainFrame* frame, const fs::path&) {
         tallyview::SetDeleteCountAsker([](QWidget* parent, int) -> std::optional<int> {
           OpenAndCloseADialog(parent);
           return 100;
         });
         frame->OnCommand(tallyview::ID_EDIT_DELETE_OLDEST);
       },
       {"You cannot delete more records than stored"}},
      {"a rename the file refuses",
       [](tallyview::CMainFrame* frame, const fs::path& path) {
         tallyview::SetUserNameAsker([](QWidget* parent, const QString&) -> std::optional<QString> {
           OpenAndCloseADialog(parent);
           return QString("Ann");
         });
         frame->UserCombo()->setCurrentIndex(2);
         emit frame->UserCombo()->activated(2);
         const int fd = ::open(path.c_str(), O_RDWR);  // the tutor holds the file
         ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
         frame->OnCommand(tallyview::IDC_EDIT_USER_NAME);
         ::close(fd);
       },
       {"Error saving database"}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(Path(), ResultsFixture::WithRecords(10).Bytes());
    tallyview::CTallybookApp app;
    ASSERT_EQ(app.InitInstance({}), 1);
    tallyview::CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    seen_.clear();
    c.act(frame, Path());
    std::vector<std::string> texts;
    for (const SeenBox& box : seen_) {
      SCOPED_TRACE(box.text);
      texts.push_back(box.text);
      EXPECT_EQ(box.parent, frame);
      EXPECT_EQ(box.transientParent, frame->windowHandle());
      EXPECT_GE(box.width, box.captionWidth);
    }
    EXPECT_EQ(texts, c.texts);
    frame->close();
  }
}

// A box of a short text with a longer caption: its width follows the caption.
TEST_F(Boxes, AShortTextUnderALongCaptionKeepsTheCaptionWhole) {
  closer_.stop();
  const tallyview::Message m{"Information", "No", tallyview::MessageButtons::Ok, tallyview::MessageIcon::None};
  std::unique_ptr<QMessageBox> box(tallyview::CreateMessageBox(m, nullptr));
  box->show();
  QApplication::processEvents();
  QFont title = QApplication::font();
  title.setBold(true);
  EXPECT_GE(box->width(), QFontMetrics(title).horizontalAdvance("Information") + tallyview::TITLE_DECORATION_ALLOWANCE);
  EXPECT_GE(box->minimumWidth(), box->width());
}

}  // namespace
}  // namespace viewer_test
