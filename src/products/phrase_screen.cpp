/*
 * Shows one group of phrases with its title, date and lines, and lets the user add, change and
 * delete it. The group is buffered by row and its phrases as a table, so changes to both wait for
 * the save. The toolbar's actions are routed through this class, which has `PhraseEdit` note the
 * counter at the start of an edit, number the lines as they are filled, and settle the numbers
 * just before the write.
 */
#include "products/phrase_screen.h"

#include "core/globals.h"
#include "framework/code_fields.h"
#include "framework/detail_grid.h"
#include "framework/tool_panel.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const ButtonFace calendarFace{u"calendar", u"calendar3", {u"日曆", u"Calendar"}};
const Text reservedNote{u"(共用片語)為保留字", u"(共用片語), (Common): reserved"};

constexpr int dateColumns = 12;
constexpr int titleShown = 12;
constexpr QSize headingSize{240, touchSize};

}  // namespace

phrase::phrase(Context& context)
    : RecordScreen(context, u"phrase", {u"片語資料建立", u"Phrases"}, u"chat-quote"),
      groups_(workspace().open(u"phmst_v"_s, {.buffering = Buffering::row})),
      phrases_(workspace().open(u"phrase_v"_s, {.buffering = Buffering::table})),
      edit_(workspace(), groups_, phrases_) {
    workspace().select(&groups_);
    peoffile = u"phrase"_s;

    if (const QIcon picture = installedPicture(context, u"phraseh"_s); !picture.isNull()) {
        auto* heading = new slabel(*this, u"phraseh", {});
        heading->setPixmap(picture.pixmap(headingSize));
        // The picture goes in front of the last two items of the title row.
        titleRow().insertWidget(titleRow().count() - 2, heading);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(gap);
    top->addWidget(makeHeader(), 1);
    top->addWidget(new fhelp(*this, u"fhelp1"));
    body().addLayout(top);
    body().addWidget(makeGrid(), 1);
    wireBars();
}

QWidget* phrase::makeHeader() {
    auto* title = new fgetkey(*this, u"fgetkey1", {u"標題", u"Title"});
    title->bind(groups_, u"phmstno");
    title->lookUpIn(u"phmst", u"phmstn", u"phmstno", {});
    title->pmainkey = true;
    title->text1->onDoubleClick = {};
    title->text1->setToolTip({});
    // A title holds up to twenty characters; the note gives way to it.
    title->text1->setMinimumWidth(title->text1->fontMetrics().horizontalAdvance(QString(titleShown, u'字')));
    auto* note = new slabel(*this, u"Slabel1", reservedNote, Role::hint);
    note->setWordWrap(true);
    title->addBeside(note);

    date_ = new getkey(*this, u"getkey1", {u"建檔日期", u"Created"});
    date_->bind(groups_, u"datadate");
    date_->text1->setColumns(dateColumns);
    // An empty date becomes today's as soon as the box gets the focus. As `edit` sends the focus
    // here, a stored group without a date gets one that way.
    date_->text1->onFocus = [this] {
        if (date_->value().isEmpty()) date_->setValue(context().get(_xToday));
    };
    const auto pickDate = [this] { date_->setValue(context().openForm(u"calendar", {date_->value()})); };
    date_->addBeside(whileEditing(*this, button(calendarFace, pickDate)));

    auto* card = new Card(*this);
    auto* grid = new FieldGrid(card->body());
    grid->add(title);
    grid->add(date_);
    return card;
}

QWidget* phrase::makeGrid() {
    auto* list = new xbrowse(*this);
    list->pbrowmark = u"100"_s;
    list->setSource(phrases_, {{u"phrasename"_s, {u"片　語　內　容", u"Phrase"}, 60},
                               {u"pkno"_s, {u"序", u"No."}, 6},
                               {.field = u"phraseno"_s, .caption = {u"說明/代號", u"Note/code"}, .hidden = true}});
    // A copied line may carry the number of its source, so it is given a new one outright;
    // `ensureNumber` would leave any number but zero.
    list->afterCopy = [this] { edit_.issueNumber(); };
    // The first entry in a line without a number gives it one, and later changes leave that number
    // alone. Outside an edit the group's counter must not move.
    on(list->grid1, &CursorGrid::cellChanged, [this] {
        if (isEditing()) edit_.ensureNumber();
    });
    return list;
}

void phrase::wireBars() {
    workOn(groups_, u"phmstno"_s);
    for (RecordBar* bar : std::initializer_list<RecordBar*>{&toolbar(), &navigator()}) {
        bar->potom = bar->pviewdbf = true;
        bar->pitemtable = phrases_.alias();
    }
    toolbar().seabtn->hide();
    toolbar().onNew = [this] { add(); };
    toolbar().onEdit = [this] { edit(); };
    toolbar().onDelete = [this] {
        phrases_.requery();  // those that others have added go with their group too
        toolbar().remove();
    };
    toolbar().onSave = [this] {
        if (toolbar().save() == SaveOutcome::failed) edit_.begin();  // the editing may go on from what is stored
        workspace().select(&groups_);
    };
    toolbar().beforeWrite = [this] { return prepareSave(); };
}

void phrase::add() {
    // The order counts: the group has to be appended before `beginNewGroup` reads its counter and
    // empties the list of phrases, and the date belongs in the new row.
    toolbar().add();
    edit_.beginNewGroup();
    groups_.set(u"datadate", context().get(_xToday));
    refresh();
}

void phrase::edit() {
    // The counter is noted before the toolbar opens the edit, and so before a first new phrase can
    // be numbered.
    edit_.begin();
    if (toolbar().edit()) date_->setFocus();
}

std::optional<Text> phrase::prepareSave() {
    // Only a new group is checked, since a stored one would find its own title. The check comes
    // before `finish`, so a refused title leaves the lines and their numbers as they were.
    if (pcondflag == EditState::adding && edit_.isTitleTaken()) return codeAlreadyThere;
    edit_.finish();
    return std::nullopt;
}

}  // namespace qm
