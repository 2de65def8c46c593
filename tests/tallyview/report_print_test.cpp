// The printed report, made into PDF files and read back as text (pdftotext): every
// listed record once, on its page, in its columns, the header, the filters and the page
// number on the printable area, alike at every printer resolution.
#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <iostream>
#include <sstream>

#include "tallyview/main_frame.h"
#include "tallyview/print_dialogs.h"
#include "tallyview/record_text.h"
#include "tallyview/resource_ids.h"
#include "tallyview/tallybook_app.h"
#include "tallyview/tallybook_doc.h"
#include "tallyview/tallybook_view.h"
#include "viewer_fixture.h"

namespace viewer_test {
namespace {

// Runs a command and collects its standard output. The exit status is not looked at, so callers
// judge by the output: a command that could not be started and one that printed nothing both give
// an empty string.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The text of each page, as pdftotext lays it out.
std::vector<std::string> PdfPages(const fs::path& pdf) {
  // The last dash sends the text to standard output; -layout keeps words of one printed line on
  // one text line.
  const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -");
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends a page with a form feed, so "A\fB\f" gives two pages, A and B, and nothing for
  // the empty rest. A PDF that is not there gives no pages at all.
  for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
    pages.push_back(text.substr(start, ff - start));
  return pages;
}

// The text with every run of blanks made one, as pdftotext may space words apart.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// The edges are in points, 72 to the inch, measured from the top left corner, so a larger y is
// further down the page.
struct Word {
  double      xMin, yMin, xMax, yMax;
  std::string text;
};

// Every word of the PDF with its box in points, page by page.
std::vector<std::vector<Word>> PdfWords(const fs::path& pdf) {
  const QString boxes = QString::fromStdString(Shell("pdftotext -bbox '" + pdf.string() + "' -"));
  // One pattern finds two things, the start of a page and a word with its box. Because the matches
  // come in document order, a word belongs to the page started last.
  const QRegularExpression item("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                "yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::vector<std::vector<Word>> pages;
  for (auto it = item.globalMatch(boxes); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0) == "<page ") {
      pages.emplace_back();
      continue;
    }
    // Without a page there is no list to add to, and back() on an empty vector is undefined.
    if (pages.empty()) continue;
    pages.back().push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                            m.captured(4).toDouble(), m.captured(5).toStdString()});
  }
  return pages;
}

std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> out;
  std::istringstream in(page);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Used both to set up the printer and to check where the words land, so the two cannot drift
// apart.
constexpr double MARGIN_MM = 10;

// Fixes paper and margins whatever the resolution, so that pages printed at different dpi can be
// compared.
void SetPdf(QPrinter& printer, const fs::path& pdf, int dpi) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf.string()));
  printer.setResolution(dpi);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM), QPageLayout::Millimeter);
}

// Start writes a file and opens the viewer on it; Print then sends what the viewer lists through
// PrintReport and reads the PDF back. Start has to come first. file_ keeps the records that were
// written, so the expected dates and lines are made from the same data as the printed ones.
class Report : public ViewerTest {
 protected:
  void Start(const ResultsFixture& f) {
    WriteBytes(Path(), f.Bytes());
    file_ = f;
    // A failed ASSERT in a helper leaves the helper and not the test: the test is marked failed
    // but runs on.
    ASSERT_EQ(app_.InitInstance({}), 1);
    TakeMessages();
  }
  // Prints the listed records into a PDF; the pages' texts.
  std::vector<std::string> Print(int dpi, const std::string& name, int from = 0, int to = 0) {
    QPrinter printer(QPrinter::HighResolution);
    SetPdf(printer, dir_ / name, dpi);
    // Pages count from 1, so 0 is free to mean the whole report.
    if (from) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(from, to);
    }
    printed_ = View()->PrintReport(printer);
    // The printer still exists here, so PrintReport must have finished painting before it
    // returned, or the PDF would be incomplete.
    return PdfPages(dir_ / name);
  }
  tallyview::CTallybookView* View() { return app_.MainFrame()->GetActiveView(); }
  // The report's date of record i, which no other record shares.
  std::string Date(int i) const { return tallyview::FormatRecordTime(file_.recs[i].testTime, "%H:%M %d %B %Y"); }

  tallyview::CTallybookApp app_;
  ResultsFixture           file_;
  // What PrintReport returned, to hold against the pages really found in the PDF.
  int                      printed_ = 0;
};

// The parameter is the printer's resolution in dots per inch.
class ReportAtResolution : public Report, public ::testing::WithParamInterface<int> {};

TEST_P(ReportAtResolution, EveryRecordOnceOnItsPageInItsColumns) {
  // "command -v" prints nothing when the tool is missing. Without this check the test would fail
  // later, on a page count of 0.
  ASSERT_FALSE(Shell("command -v pdftotext").empty()) << "pdftotext (poppler-utils) is missing";
  Start(ResultsFixture::WithRecords(100));
  // The layout at the reference resolution, to compare with.
  Print(300, "reference.pdf");
  // Taken before the second print, as the view is asked again afterwards and the two answers are
  // compared.
  const int referenceLines = View()->LinesPerPage();
  const int dpi = GetParam();
  const std::vector<std::string> pages = Print(dpi, "report.pdf");
  ASSERT_EQ(static_cast<int>(pages.size()), printed_);
  ASSERT_GE(pages.size(), 2u) << "100 records take more than one page";
  EXPECT_EQ(View()->PageCount(), printed_);
  EXPECT_EQ(View()->LinesPerPage(), referenceLines) << "the same layout at every resolution";

  // One of the counted lines goes to the column titles. With 61 lines, for instance, a page would
  // hold 60 records, and record i, from 0, would be on page i / 60.
  const int perPage = View()->LinesPerPage() - 1;
  // Bound to both ends of the line, so nothing but blanks may stand before the title and nothing
  // after the full stop.
  const QRegularExpression dated("^ *Maths Results Report dated (Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|"
                                 "Sunday), (January|February|March|April|May|June|July|August|September|October|"
                                 "November|December) [0-3][0-9], [0-9]{4}\\.$");
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const std::vector<std::string> lines = Lines(pages[p]);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(dated.match(QString::fromStdString(lines[0])).hasMatch()) << lines[0];
    const std::string squeezed = Squeezed(pages[p]);
    EXPECT_NE(squeezed.find("Filter: User Name: View All Records Topic: All Topics Answer: All answer options"),
              std::string::npos);
    EXPECT_NE(squeezed.find("Page No " + std::to_string(p + 1)), std::string::npos);
    EXPECT_NE(squeezed.find("Time and Date of Test User Folder Topic Test Score Total"), std::string::npos);
    // The records of this page, and no other.
    for (int i = 0; i < 100; ++i) {
      // Each date is looked for on each page, so a record missing from its page and one repeated
      // on another both show.
      const bool here = i / perPage == static_cast<int>(p);
      const std::size_t at = pages[p].find(Date(i));
      EXPECT_EQ(at != std::string::npos, here) << "record " << i + 1;
      if (here) {
        // If the first search failed, at + 1 wraps round to 0 and the page is searched again from
        // its start, which finds nothing and adds no second failure.
        EXPECT_EQ(pages[p].find(Date(i), at + 1), std::string::npos) << "record " << i + 1 << " twice";
      }
    }
  }

  const std::vector<std::vector<Word>> words = PdfWords(dir_ / "report.pdf");
  ASSERT_EQ(words.size(), pages.size());
  // A record line's words stand where the report pads them, at the font's pitch.
  const std::string expect = tallyview::FormatReportLine(file_.header, file_.recs[57]);
  const std::vector<Word>& page = words[static_cast<std::size_t>(57 / perPage)];
  auto start = page.begin();
  // Stopping four words before the end keeps start[3] inside the page.
  for (; start + 4 < page.end(); ++start)
    if (start[0].text + " " + start[1].text + " " + start[2].text + " " + start[3].text == Date(57)) break;
  ASSERT_LT(start + 4, page.end()) << "record 58's date";
  // The line's words left to right (pdftotext may hand out a line's columns apart).
  std::vector<const Word*> row;
  // Words whose tops differ by less than half a point are taken as one line, whatever order
  // pdftotext gives them in.
  for (const Word& w : page)
    if (std::abs(w.yMin - start->yMin) < 0.5) row.push_back(&w);
  std::sort(row.begin(), row.end(), [](const Word* a, const Word* b) { return a->xMin < b->xMin; });
  std::vector<std::pair<std::size_t, const Word*>> line;  // character column, word
  // Stops at the first letter of each word in the expected line and pairs its column with the next
  // printed word. In "ab  cd" those are columns 0 and 4. A printed line with too few words stops
  // the test at the ASSERT, before row is read past its end.
  for (std::size_t c = 0, k = 0; c < expect.size(); ++c) {
    if (expect[c] == ' ' || (c > 0 && expect[c - 1] != ' ')) continue;
    ASSERT_LT(k, row.size());
    line.emplace_back(c, row[k++]);
  }
  // Catches the opposite case: more words on paper than in the expected line.
  EXPECT_EQ(line.size(), row.size());
  // Takes the first word as standing at column 0. The time before it is five characters and a
  // blank, so the second word is at column 6 and the pitch is a sixth of the distance between
  // them.
  const double pitch = (line[1].second->xMin - line[0].second->xMin) / static_cast<double>(line[1].first);
  for (const auto& [column, word] : line) {
    EXPECT_NEAR(word->yMin, line[0].second->yMin, 0.5) << word->text;
    // A third of a character is allowed for rounding; a word one column off would fail.
    EXPECT_NEAR(word->xMin - line[0].second->xMin, pitch * static_cast<double>(column), pitch / 3)
        << word->text << " at column " << column;
    EXPECT_EQ(expect.compare(column, word->text.size(), word->text), 0) << word->text;
  }

  // Every word lies on the printable area of its page, the page number included.
  const double margin = MARGIN_MM / 25.4 * 72, width = 595.28, height = 841.89;
  for (std::size_t p = 0; p < words.size(); ++p) {
    for (const Word& w : words[p]) {
      EXPECT_GE(w.xMin, margin - 0.5) << w.text;
      EXPECT_GE(w.yMin, margin - 0.5) << w.text;
      EXPECT_LE(w.xMax, width - margin + 0.5) << w.text;
      EXPECT_LE(w.yMax, height - margin + 0.5) << w.text;
    }
    bool numbered = false;
    // Written as k + 2 < size because size() - 2 would wrap to a huge number on a page with fewer
    // than two words. Whole words are compared, so page 1 is not satisfied by a 10.
    for (std::size_t k = 0; k + 2 < words[p].size(); ++k)
      numbered |= words[p][k].text == "Page" && words[p][k + 1].text == "No" &&
                  words[p][k + 2].text == std::to_string(p + 1);
    EXPECT_TRUE(numbered) << "page " << p + 1;
  }
}

// The run at 300 repeats the reference resolution; the other two show that a finer printer changes
// nothing. The function puts the dpi in the test's name.
INSTANTIATE_TEST_SUITE_P(Dpi, ReportAtResolution, ::testing::Values(300, 600, 1200),
                         [](const auto& info) { return std::to_string(info.param); });

TEST_F(Report, AFilterThatMatchesNothingPrintsOnePageOfTitles) {
  Start(ResultsFixture::WithRecords(10));
  QComboBox* topics = app_.MainFrame()->TopicCombo();
  // Index 0 is "All Topics", so the entry for a topic stands one place after its number.
  topics->setCurrentIndex(9);  // "Time": no record has topic 8
  emit topics->activated(9);
  const std::vector<std::string> pages = Print(300, "none.pdf");
  ASSERT_EQ(pages.size(), 1u);
  // The count stays 0 although a page comes out: it tells how many pages the records fill, and
  // here there are none.
  EXPECT_EQ(View()->PageCount(), 0);
  EXPECT_NE(pages[0].find("Topic: Time   Answer: All answer options"), std::string::npos);
  EXPECT_NE(pages[0].find("Time and Date of Test"), std::string::npos);
  EXPECT_NE(pages[0].find("Page No 1"), std::string::npos);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(pages[0].find(Date(i)), std::string::npos);
}

// Needs more than four full pages of records, as the last check looks for the first record of page
// five.
TEST_F(Report, APageRangeFromPageThreePrintsThatPagesOwnRecords) {
  Start(ResultsFixture::WithRecords(300));
  const std::vector<std::string> pages = Print(300, "range.pdf", 3, 4);
  ASSERT_EQ(pages.size(), 2u);
  const int perPage = View()->LinesPerPage() - 1;
  EXPECT_NE(pages[0].find("Page No 3"), std::string::npos);
  EXPECT_NE(pages[1].find("Page No 4"), std::string::npos);
  EXPECT_EQ(pages[0].find(Date(0)), std::string::npos);
  // The vector starts at the report's page 3, hence the 2 taken off. With 60 records a page,
  // record index 120 would go to 120 / 60 - 2 = 0 and 239 to 1.
  for (int i = 2 * perPage; i < 4 * perPage; ++i)
    EXPECT_NE(pages[(i / perPage) - 2].find(Date(i)), std::string::npos) << "record " << i + 1;
  EXPECT_EQ(pages[1].find(Date(4 * perPage)), std::string::npos);
}

TEST_F(Report, ScatteredRecordsOfOneUserAllPrint) {
  ResultsFixture f = ResultsFixture::WithRecords(400);
  for (auto& r : f.recs) r.userSlot = 1;
  // Indexes 5, 8 and so on up to 398: 132 records, none next to another, so the pages must be
  // filled from the filtered list and not from a stretch of the file.
  for (int i = 5; i < 400; i += 3) f.recs[i].userSlot = 7;
  records::SetUserName(f.header, 7, "ANNA");
  Start(f);
  QComboBox* users = app_.MainFrame()->UserCombo();
  users->setCurrentIndex(7);
  emit users->activated(7);
  const std::vector<std::string> pages = Print(600, "anna.pdf");
  std::string all;
  for (const auto& p : pages) all += p;
  int count = 0;
  for (int i = 0; i < 400; ++i) {
    const bool anna = f.recs[i].userSlot == 7;
    // A bool adds 1 or 0, so this counts ANNA's records along the way.
    count += anna;
    EXPECT_EQ(all.find(Date(i)) != std::string::npos, anna) << i;
  }
  // Rounds up without fractions. With 61 lines it would be (132 + 59) / 60 = 3 pages, where plain
  // division of 132 by 60 gives 2 and forgets the last, partly filled one.
  EXPECT_EQ(static_cast<int>(pages.size()), (count + View()->LinesPerPage() - 2) / (View()->LinesPerPage() - 1));
  EXPECT_NE(pages[0].find("Filter: User Name: ANNA"), std::string::npos);
}

// A name with a line feed in it (a file made elsewhere) prints on the lines it belongs to.
TEST_F(Report, ANameWithALineFeedPrintsOnOneLine) {
  ResultsFixture f = ResultsFixture::WithRecords(10);
  records::SetUserName(f.header, 2, "ANNA\nBELL");
  Start(f);
  QComboBox* users = app_.MainFrame()->UserCombo();
  users->setCurrentIndex(2);
  emit users->activated(2);
  const std::vector<std::string> pages = Print(300, "feed.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<std::string> lines = Lines(pages[0]);
  // Looks at one line at a time: if the line feed were printed as such, the name would be spread
  // over two lines and no line would match.
  const auto filterLine = [](const std::string& l) {
    return Squeezed(l).find("Filter: User Name: ANNA BELL Topic: All Topics") != std::string::npos;
  };
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), filterLine), lines.end());
  int printed = 0;
  for (int i = 0; i < 10; ++i) {
    // The filter lists slot 2, so the other records are not on the page and must not be looked
    // for.
    if (f.recs[i].userSlot != 2) continue;
    ++printed;
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.find(Date(i)) != std::string::npos; });
    ASSERT_NE(line, lines.end()) << "record " << i + 1;
    EXPECT_NE(Squeezed(*line).find(Date(i) + " ANNA BELL Tests"), std::string::npos) << *line;
  }
  // Makes sure the loop did check something; with no record in slot 2 it would pass without a
  // single comparison.
  EXPECT_EQ(printed, 2);
}

TEST_F(Report, PrintPreviewAndSetupCommandsRunTheirDialogs) {
  Start(ResultsFixture::WithRecords(100));
  std::vector<std::string> ran;
  tallyview::PrintDialogs dialogs;
  // Read through a reference when the print function runs, so the same function cancels the first
  // time and agrees the second.
  bool printIt = false;
  // Naming the output file does not create it. After a cancel the file must be missing, which
  // shows that nothing was painted.
  dialogs.print = [&](QWidget*, QPrinter& printer) {
    ran.push_back("print");
    SetPdf(printer, dir_ / "printed.pdf", 300);
    return printIt;
  };
  // A preview is given the painting as a function and calls it on its own printer, as Qt's window
  // does when it asks for pages.
  dialogs.preview = [&](QWidget*, QPrinter& printer, const tallyview::PaintPages& paint) {
    ran.push_back("preview");
    SetPdf(printer, dir_ / "preview.pdf", 300);
    paint(&printer);
  };
  dialogs.pageSetup = [&](QWidget*, QPrinter&) {
    ran.push_back("setup");
    return true;
  };
  tallyview::SetPrintDialogs(dialogs);
  tallyview::CMainFrame* frame = app_.MainFrame();
  frame->OnCommand(tallyview::ID_FILE_PRINT);  // cancelled
  EXPECT_FALSE(fs::exists(dir_ / "printed.pdf"));
  printIt = true;
  frame->OnCommand(tallyview::ID_FILE_PRINT);
  frame->OnCommand(tallyview::ID_FILE_PRINT_PREVIEW);
  frame->OnCommand(tallyview::ID_FILE_PRINT_SETUP);
  // Done before the checks, while the variables the functions refer to still exist.
  tallyview::SetPrintDialogs({});
  EXPECT_EQ(ran, (std::vector<std::string>{"print", "print", "preview", "setup"}));
  EXPECT_EQ(PdfPages(dir_ / "printed.pdf").size(), 2u);
  EXPECT_EQ(PdfPages(dir_ / "preview.pdf").size(), 2u);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
}

// Qt's own preview window over the report: its page count, and a picture of it.
TEST_F(Report, ThePreviewWindowShowsEveryPage) {
  Start(ResultsFixture::WithRecords(100));
  // The view's own printer, set to A4 here so that the two pages expected below do not depend on
  // the machine's default paper.
  QPrinter& printer = View()->Printer();
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM), QPageLayout::Millimeter);
  QPrintPreviewDialog dlg(&printer, app_.MainFrame());
  // The window asks for its pages through this signal, and may do so more than once; each time the
  // report is painted anew.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [this](QPrinter* p) { View()->PrintReport(*p); });
  dlg.resize(900, 700);
  dlg.show();
  // Lets the window handle its pending show and paint events before its pages are looked at.
  QApplication::processEvents();
  auto* pages = dlg.findChild<QPrintPreviewWidget*>();
  ASSERT_NE(pages, nullptr);
  pages->updatePreview();
  QApplication::processEvents();
  EXPECT_EQ(pages->pageCount(), 2);
  EXPECT_EQ(View()->PageCount(), 2);
  const QString png = QString(SUMROOM_BINARY_DIR) + "/tallyview_preview.png";
  ASSERT_TRUE(dlg.grab().save(png));
  std::cout << "[ NOTE ] " << png.toStdString() << "\n";
}

// Bands of consecutive positions where on(k) holds.
std::vector<std::pair<int, int>> Bands(int count, const std::function<bool(int)>& on) {
  std::vector<std::pair<int, int>> out;
  for (int k = 0; k < count; ++k) {
    if (!on(k)) continue;
    if (!out.empty() && out.back().second == k - 1) out.back().second = k;
    else out.emplace_back(k, k);
  }
  return out;
}

// The parameter is the resolution, used for printing and again for turning the page into pixels.
class LinedReportRules : public Report, public ::testing::WithParamInterface<int> {};

// Each column rule of a lined page stands in the blank between two columns: beside it, on
// the title line and on every record line, no pixel of a letter. Read off the page printed
// at the printer's resolution, without smoothing, so that a rule is its own pixels.
TEST_P(LinedReportRules, NoColumnRuleMeetsALetter) {
  ASSERT_FALSE(Shell("command -v pdftoppm").empty()) << "pdftoppm (poppler-utils) is missing";
  const int dpi = GetParam();
  ResultsFixture f = ResultsFixture::WithRecords(8);
  // The widest names the viewer stores, and records whose numbers run to two digits.
  records::SetUserName(f.header, 1, std::string(26, 'W'));
  records::SetUserName(f.header, 2, "Alexandra Montgomery-Smith");
  records::SetUserName(f.header, 3, std::string(26, 'M'));
  f.recs[3].testNumber = 12;
  f.recs[3].score = 10;
  Start(f);
  // The viewer starts with the lined report, so no command is needed to turn the rules on.
  ASSERT_EQ(View()->IsLinedReport(), 1);
  ASSERT_EQ(Print(dpi, "lined.pdf").size(), 1u);
  // Without an ending, because pdftoppm adds .png itself.
  const std::string png = (dir_ / "lined").string();
  // Drawn at the printer's own resolution, one pixel for each printer dot. With smoothing, grey
  // edges would spread a rule over its neighbours and look like a letter touching it.
  Shell("pdftoppm -png -gray -aa no -aaVector no -r " + std::to_string(dpi) + " -singlefile '" +
        (dir_ / "lined.pdf").string() + "' '" + png + "'");
  // At 600 dpi the page is about 4960 by 7016 pixels; at 4 bytes each that is some 133 megabytes,
  // which the limit has to let through.
  QImageReader::setAllocationLimit(256);  // an A4 page at 600 dpi, in megabytes
  const QImage page = QImage(QString::fromStdString(png + ".png")).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_FALSE(page.isNull());
  // Reads one byte per pixel, which the conversion to Grayscale8 ensures; x and y are not checked,
  // so callers keep them on the page.
  const auto ink = [&](int x, int y) { return page.constScanLine(y)[x] < 128; };

  // A column rule is ink down more than three lines of text; a rule across, ink along half
  // the page.
  const int tall = 3 * dpi * 9 * 113 / 72 / 100;
  // The longest unbroken run and not the sum, since letters below each other also add up to much
  // ink but are broken by the gaps between lines. Ink at 1, 1, 0, 1 gives runs of 1, 2, 0, 1 and
  // so 2.
  const auto longestDown = [&](int x) {
    int longest = 0;
    for (int y = 0, run = 0; y < page.height(); ++y) longest = std::max(longest, run = ink(x, y) ? run + 1 : 0);
    return longest;
  };
  // Here the sum will do: a rule across inks more than half the width, which a line of text does
  // not reach.
  const auto along = [&](int y) {
    int n = 0;
    for (int x = 0; x < page.width(); ++x) n += ink(x, y);
    return n;
  };
  const auto columns = Bands(page.width(), [&](int x) { return longestDown(x) > tall; });
  const auto across = Bands(page.height(), [&](int y) { return along(y) > page.width() / 2; });
  // A rule several pixels wide is one band, so this counts rules, not pixels. The checks below
  // mean nothing if a rule was missed or a letter taken for one.
  ASSERT_EQ(columns.size(), 8u) << "seven column rules and the right edge";
  ASSERT_EQ(across.size(), 8u + 2) << "above the titles and each record, two under the last";

  int met = 0;
  // The strip between two neighbouring rules across holds one line of text, the titles first.
  for (std::size_t line = 0; line + 2 < across.size(); ++line) {
    const std::string name = line == 0 ? "the title line" : "record line " + std::to_string(line);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const auto [left, right] = columns[c];
      // Starts below one rule and ends above the next, as the rules across touch the column rules
      // and would count as ink beside them.
      for (int y = across[line].second + 1; y < across[line + 1].first; ++y) {
        // The band's ends belong to the rule, so these are the first pixels outside it on either
        // side.
        if (ink(left - 1, y) || ink(right + 1, y)) {
          ADD_FAILURE() << "rule " << c << " (x " << left << ".." << right << ") meets a letter of " << name
                        << " at y " << y;
          ++met;
          // One failure for a rule and line is enough; the next pixels down would mostly repeat
          // it.
          break;
        }
      }
    }
  }
  if (met > 0) {
    const QString shot = QString(SUMROOM_BINARY_DIR) + "/tallyview_rules_" + QString::number(dpi) + ".png";
    // From 60 pixels above the first rule across to 60 below the third, which takes in the titles
    // and the first record.
    page.copy(0, across[0].first - 60, page.width(), across[2].second - across[0].first + 120).save(shot);
    std::cout << "[ NOTE ] " << shot.toStdString() << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, LinedReportRules, ::testing::Values(300, 600),
                         [](const auto& info) { return std::to_string(info.param); });

// Pictures of a plain and a lined page, to be looked at.
TEST_F(Report, PlainAndLinedPagesArePictured) {
  ResultsFixture f = ResultsFixture::WithRecords(30);
  // A five-digit test number and, below, a three-digit score, to see how the columns take numbers
  // wider than usual.
  f.recs[4].testNumber = 12345;
  f.recs[5].score = 100;
  Start(f);
  for (const char* kind : {"lined", "plain"}) {
    const std::string pdf = std::string("report_") + kind + ".pdf";
    // This and the page count are all that is asserted; the pictures are for the eye and are
    // compared with nothing.
    ASSERT_EQ(Print(600, pdf).size(), 1u);
    const std::string png = std::string(SUMROOM_BINARY_DIR) + "/tallyview_report_" + kind;
    Shell("pdftoppm -png -r 80 -singlefile '" + (dir_ / pdf).string() + "' '" + png + "'");
    std::cout << "[ NOTE ] " << png << ".png\n";
    // The command flips the setting, so the first round prints with rules and the second without;
    // the names in the loop rely on that order.
    app_.MainFrame()->OnCommand(tallyview::ID_FILE_LINED_REPORT);  // lined first, then plain
  }
}

}  // namespace
}  // namespace viewer_test
