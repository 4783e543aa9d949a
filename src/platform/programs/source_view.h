#pragma once

#include <QPlainTextEdit>

namespace qm {

/// A text box for JavaScript, with line numbers and colouring.
class SourceView : public QPlainTextEdit {
public:
    explicit SourceView(QWidget* parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeGutter();
    void paintGutter();

    QWidget* gutter_;
};

}  // namespace qm
