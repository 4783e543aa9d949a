#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "framework/screen_base.h"
#include "labels/reports/report_runner.h"

namespace qm {

/// The report preview `qmpreview`: the pages of a report over the table that was selected when it opened, with
/// paging, zoom and find, and the toolbar `tbrpreviewer` that prints a page range and exports. Every print and export
/// runs the report again from the table's first record. Opened with the layout's name and whether it has the
/// export buttons (true unless given).
class qmpreview : public stdforms {
    Q_OBJECT

public:
    explicit qmpreview(Context& context);

    QString preportname;
    QString pworkalias;
    std::optional<Pages> oreport;  ///< the document that Open loaded, shown in place of the report

    const Pages& shown() const { return oreport ? *oreport : pages_; }
    int currentPage() const { return current_; }  ///< from 0
    double zoom() const { return zoom_; }

    void showPage(int index);
    void setZoom(double zoom);

    /// Goes to the next place, from the page shown on, where the text says `words`; false when there is none.
    bool find(const QString& words);

    void print();
    void exportAs(ExportKind kind);
    void exportPictures();
    void openDocument(const QString& path);
    void mail();

protected:
    void init(const Values& arguments) override;

private:
    void addToolbar(bool exports);
    void addPageBar();
    void redraw();

    /// Runs `action` on the report's pages, made anew with `pworkalias` selected, or on the document shown when there
    /// is no report; selects again what was selected before.
    void onPages(const std::function<void(const Pages&, const QString& title)>& action);

    Pages pages_;
    int current_ = 0;
    double zoom_ = 1;
    std::optional<std::pair<int, Rect>> found_;  ///< the page and the box of the text found last
    QScrollArea* view_;
    QLabel* picture_;
    QLabel* pageLabel_;
    QLineEdit* findBox_;
};

/// The same window for a saved document: opened with the file of our own format or its XML form, it shows, prints
/// and exports that document.
class frmpreviewer : public qmpreview {
    Q_OBJECT

public:
    explicit frmpreviewer(Context& context);

protected:
    void init(const Values& arguments) override;
};

void addReportPreview(Context& context);

}  // namespace qm
