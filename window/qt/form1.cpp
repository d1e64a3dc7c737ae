#include "window/qt/form1.h"

#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "window/core/caption_room.h"
#include "window/core/form1_design.h"
#include "window/core/form1_layout.h"
#include "window/core/press.h"
#include "window/core/window_help.h"
#include "window/qt/accessibility.h"
#include "window/qt/text_box.h"
#include "window/qt/wait_cursor.h"

namespace quernel {

namespace {

// Qt lays out in pixels of a 96 dpi screen and scales on other screens.
constexpr int kLayoutDpi = 96;

// The layout was drawn for "MS Sans Serif"; Debian has none, so the closest sans faces stand in:
// Liberation Sans (Arial's metrics), else DejaVu Sans.
QFont LayoutFont(qreal point_size) {
    QFont font;
    font.setFamilies({"MS Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(point_size);
    font.setWeight(QFont::Normal);
    return font;
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A control where Form1's design puts it, with its caption where it has one.
template <typename Control>
Control* Place(QWidget* form, std::string_view name) {
    const ControlDesign& design = DesignOf(name);
    auto* control = new Control(form);
    control->setObjectName(Text(design.name));
    const PixelRect place = PixelPlace(design, kLayoutDpi);
    control->setGeometry(place.left, place.top, place.width, place.height);
    if constexpr (std::is_base_of_v<QAbstractButton, Control>) {
        control->setText(Text(design.caption));
    }
    if (!design.accessible_description.empty()) {
        control->setAccessibleDescription(Text(design.accessible_description));
    }
    return control;
}

QLabel* PlaceLabel(QWidget* form, std::string_view name) {
    auto* label = Place<QLabel>(form, name);
    label->setText(Text(DesignOf(name).caption));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

PixelRect PlaceOf(const QWidget* control) {
    const QRect place = control->geometry();
    return {place.left(), place.top(), place.width(), place.height()};
}

// Widens a control whose caption would be cut, to the right and into free space only, as the
// window core works it out for both windows.
void GrowToShowCaption(QWidget* control) {
    std::vector<PixelRect> others;
    for (const QWidget* other :
         control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != control) {
            others.push_back(PlaceOf(other));
        }
    }
    const PixelRect place = PlaceOf(control);
    control->resize(WidthToShowCaption(place, control->sizeHint().width(), others,
                                       control->parentWidget()->width()),
                    place.height);
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(":/icon/quernel-16.xpm");
    icon.addFile(":/icon/quernel-32.xpm");
    return icon;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    InstallAccessibleFactory();
    setObjectName("Form1");
    setWindowTitle(kCaption);
    setWindowIcon(ProgramIcon());
    setFont(LayoutFont(kDefaultFontTenthsOfPoint / 10.0));
    resize(TwipsToPixels(kForm1ClientWidth, kLayoutDpi),
           TwipsToPixels(kForm1ClientHeight, kLayoutDpi));

    QLabel* label2 = PlaceLabel(this, "Label2");
    label2->setFont(LayoutFont(kLabel2Font.tenths_of_point / 10.0));
    option1_ = Place<QRadioButton>(this, "Option1");
    option2_ = Place<QRadioButton>(this, "Option2");
    QLabel* label1 = PlaceLabel(this, "Label1");
    text1_ = Place<TextBox>(this, "Text1");
    command1_ = Place<QPushButton>(this, "Command1");
    command1_->setAutoDefault(false);  // Enter in a box inserts a line break, never presses it
    command1_->setDefault(false);
    command1_->installEventFilter(this);  // but Enter on the focused button presses it
    QLabel* label3 = PlaceLabel(this, "Label3");
    text2_ = Place<TextBox>(this, "Text2");
    PlaceLabel(this, "Label4");
    // Beside the design's controls, not one of them: what the last press did.
    summary_ = new QLabel(this);
    summary_->setObjectName(Text(kSummaryLabel.name));
    const PixelRect summary_place = PixelPlace(kSummaryLabel, kLayoutDpi);
    summary_->setGeometry(summary_place.left, summary_place.top, summary_place.width,
                          summary_place.height);
    summary_->setTextFormat(Qt::PlainText);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    summary_->setWordWrap(true);

    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != summary_ &&
            (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control))) {
            GrowToShowCaption(control);
        }
    }

    // What a screen reader says of each control; the buddies tie the box labels to their boxes
    // without giving either an access key.
    label1->setBuddy(text1_);
    label3->setBuddy(text2_);
    text1_->setAccessibleName(Text(DesignOf("Text1").accessible_name));
    text2_->setAccessibleName(Text(DesignOf("Text2").accessible_name));

    // Tab follows the design's tab order.
    QWidget* previous = nullptr;
    for (const ControlDesign* control : FocusOrder()) {
        auto* widget = findChild<QWidget*>(Text(control->name), Qt::FindDirectChildrenOnly);
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    text1_->setFocus();

    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    // Ctrl+Enter presses Command1 from any control; Enter alone stays the boxes' line break.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter,
                                       Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, command1_, &QPushButton::click);
    }
    auto* next_unusual = new QShortcut(QKeySequence(Qt::Key_F8), this);
    next_unusual->setContext(Qt::WindowShortcut);
    connect(next_unusual, &QShortcut::activated, this, &Form1::GoToNextUnusualLine);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &Form1::ShowHelp);
    // An edit of the list makes its marks stale. They go after the edit: the editor takes no
    // change of its marks while it reports an edit.
    connect(text1_, &TextBox::SCN_MODIFIED, this, [this] {
        if (marks_.Shown()) {
            QMetaObject::invokeMethod(
                this, [this] { marks_.Clear(*text1_); }, Qt::QueuedConnection);
        }
    });
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == command1_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            command1_->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::Command1Click() {
    PressOutcome outcome;
    {
        WaitCursor waiting;
        outcome = PressShowingOutput(
            option1_->isChecked(), option2_->isChecked(), text1_->CodeListText(),
            [this](std::string_view output) { text2_->SetCodeListText(output); });
        if (outcome.ran) {
            marks_.Clear(*text1_);
            marks_.Show(*text1_, std::move(outcome.unusual));
            ShowSummary(outcome.summary);
        }
    }
    if (outcome.failure) {
        ShowFailure(*outcome.failure);
    }
}

// The list the user pasted stays, and so does everything else; the window goes on, and the lines
// at fault are selected in Text1 for the user to mend, the one with the bad field mid-box.
void Form1::ShowFailure(const PressFailure& failure) {
    QMessageBox::warning(this, kCaption, QString::fromUtf8(failure.message));
    const FailingPlace& place = failure.place;
    if (place.selected.first_line > 0) {
        text1_->SelectAndCentre(place.selected.first_byte, place.selected.end_byte,
                                place.centred.first_byte);
        text1_->setFocus();
    }
    AnnounceFocusIn(this);
}

// The line stays until the next press; screen readers hear it as the status line's new name.
void Form1::ShowSummary(const std::string& summary) {
    summary_->setText(QString::fromUtf8(summary));
    summary_->setAccessibleName(summary_->text());
}

// The line goes into the status line, where a screen reader hears it.
void Form1::GoToNextUnusualLine() {
    if (const auto warning = marks_.SelectNext(*text1_)) {
        text1_->setFocus();
        ShowSummary(WarningLine(*warning));
    }
}

void Form1::ShowHelp() {
    QMessageBox::information(
        this, kCaption,
        QString::fromUtf8(kWindowHelp.data(), static_cast<qsizetype>(kWindowHelp.size())));
    AnnounceFocusIn(this);
}

}  // namespace quernel
