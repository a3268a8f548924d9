/*
 * Builds the About box as a fixed-size tool window whose controls sit at twip positions turned
 * into pixels, with no layout. The title and version are read once, at construction, from the
 * DesktopServices passed in; the description is fixed text. Escape closes the box, and closing it
 * deletes it.
 */
#include "window/about_box.h"

#include "classic_fonts.h"
#include "desktop_services.h"
#include "form_label.h"
#include "twips.h"

#include <QLabel>
#include <QPixmap>
#include <QShortcut>

namespace {

// Joins the three numbers with dots: major 1, minor 4 and revision 0 give "Version 1.4.0".
QString versionText(const ProgramVersion &version)
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(QString::number(version.major), QString::number(version.minor), QString::number(version.revision));
}

// Made empty, to be filled in later; top-left alignment keeps the text at the top of a rectangle
// taller than it.
QLabel *addLabel(QWidget *parent, const char *name, const QRect &place)
{
    QLabel *label = addFormLabel(parent, name, QString(), place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

AboutBox::AboutBox(DesktopServices &desktop)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Not owned by the converter window: the program runs on while this box is open.
    setAttribute(Qt::WA_QuitOnClose);
    setFixedSize(pixelsFromTwips(5730), pixelsFromTwips(2415));
    move(pixelsFromTwips(2340), pixelsFromTwips(1935));
    setFont(dialogFont());

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setGeometry(rectFromTwips(240, 240, 465, 540));
    icon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    icon->setLineWidth(2);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(QPixmap(QStringLiteral(":/about/notepad.bmp")));

    QLabel *title = addLabel(this, "lblTitle", rectFromTwips(1050, 240, 3885, 480));
    QLabel *version = addLabel(this, "lblVersion", rectFromTwips(1050, 780, 3885, 225));
    QLabel *description = addLabel(this, "lblDescription", rectFromTwips(1050, 1125, 3885, 1170));
    // Title and description are drawn in black whatever the style's text colour is; the version
    // label keeps the palette it was given.
    QPalette blackText = title->palette();
    blackText.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(blackText);
    description->setPalette(blackText);
    description->setWordWrap(true);
    description->setText(QStringLiteral(
        "Generates a .83p and a .8xp file that can be viewed on the calculator using Vistel. "));

    // Escape closes it, as it closes a dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    setWindowTitle(QStringLiteral("About ") + desktop.programTitle());
    version->setText(versionText(desktop.programVersion()));
    // The texts are set before the accessible description, which reads them back from the labels;
    // the description's trailing blank is trimmed there.
    title->setText(desktop.programTitle());
    // The box takes no focus of its own: a screen reader hears what it says as the box's description.
    setAccessibleDescription(QStringLiteral("%1 %2. %3").arg(title->text(), version->text(), description->text().trimmed()));
}
