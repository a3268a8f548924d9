/*
 * Shows the grid's level as editable letters and, on OK, checks them before handing the text to
 * the document. The constructor builds a legend from each tile kind's letter and name. It fills
 * the field from the grid's tiles when there are any, and sizes it for 16 wide characters and 9
 * lines. accept reads the text with LevelLetters::read first. Only text that reads closes the box
 * and goes to EditorDocument::applyLevelText.
 */
#include "window/level_text_box.h"

#include "editing/editor_document.h"
#include "model/level_letters.h"

#include "desktop_services.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

LevelTextBox::LevelTextBox(EditorDocument &document, DesktopServices &desktop, QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("LevelTextBox"));
    setWindowTitle(QStringLiteral("Level as Text"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    QString legend;
    for (const TileKindFacts &facts : tileKinds)
        legend += QStringLiteral("%1%2 %3").arg(legend.isEmpty() ? QString() : QStringLiteral(", ")).arg(QLatin1Char(facts.letter)).arg(QLatin1String(facts.name));
    auto *label = new QLabel(QStringLiteral("&Level, 7 lines of 12 letters: %1").arg(legend), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("letters"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves the focus on instead of typing a tab character into the letters.
    m_text->setTabChangesFocus(true);
    // With no tiles in the grid the field starts empty.
    m_text->setPlainText(document.grid().tiles() ? LevelLetters::of(*document.grid().tiles()) : QString());
    label->setBuddy(m_text);
    const QFontMetrics metrics(m_text->font());
    // Sixteen wide letters and nine lines give room for the 12 by 7 letters with a margin.
    m_text->setMinimumSize(metrics.horizontalAdvance(QString(16, u'W')), metrics.lineSpacing() * 9);
    layout->addWidget(m_text, 1);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_problem);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &LevelTextBox::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LevelTextBox::reject);
    layout->addWidget(buttons);
    m_text->setFocus();
}

void LevelTextBox::accept()
{
    const QString text = m_text->toPlainText();
    const std::variant<TileGrid::Tiles, LevelLetters::Problem> read = LevelLetters::read(text);
    // A problem leaves the dialog open and the grid untouched.
    if (const auto *problem = std::get_if<LevelLetters::Problem>(&read)) {
        // Shown and told; the text stays to be mended.
        m_problem->setText(problem->sentence);
        m_problem->show();
        m_desktop.announce(problem->sentence);
        return;
    }
    // Closed first: what the grid then tells is heard in the window it is told in.
    QDialog::accept();
    // A failure reported by the document comes after the box has closed, so it is shown as a
    // message instead of in the problem label.
    if (!m_document.applyLevelText(text))
        m_desktop.showMessage(m_document.errorString());
}
