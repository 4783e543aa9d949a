#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "framework/stdforms.h"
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

private:
    void init(const Values& arguments) override;
    void addToolbar(bool exports);
    void addPageBar();
    void redraw();

    /// Runs `action` on the report with `pworkalias` selected, and selects again what was selected before.
    void onReport(const std::function<void(const Report&)>& action);

    Pages pages_;
    int current_ = 0;
    double zoom_ = 1;
    std::optional<std::pair<int, Rect>> found_;  ///< the page and the box of the text found last
    QScrollArea* view_;
    QLabel* picture_;
    QLabel* pageLabel_;
    QLineEdit* findBox_;
};

void addReportPreview(Context& context);

}  // namespace qm
