/*
 * Shows JavaScript in a plain text editor, with a strip of line numbers at its left and coloured
 * tokens. The strip is a bare child widget whose paint events the view catches with an event
 * filter, because painting the numbers needs the editor's own block geometry. Signals of the
 * editor and its resize event keep the strip in step with the text. Colouring runs apart from
 * that, block by block, and hands an open comment on through the block state.
 */
#include "platform/programs/source_view.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>

#include <array>

#include "platform/values/text.h"

namespace qm {
namespace {

constexpr int gutterPadding = 8;

class Colouring : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& line) override {
        // One group a kind, so that a "//" inside a text is not taken for a comment.
        static const QRegularExpression tokens(
            uR"((//.*|/\*.*?(?:\*/|$))|("(?:\\.|[^"])*"|'(?:\\.|[^'])*'|`(?:\\.|[^`])*`)|(\b\d+(?:\.\d+)?\b)|\b()"
            "break|case|catch|class|const|continue|default|do|else|false|finally|for|function|if|in|let|new|null|of|"
            uR"(return|switch|this|throw|true|try|typeof|undefined|var|while)\b)"_s);
        // In the order of the pattern's groups: comment, text, number, keyword. The groups are
        // alternatives, so the last captured index is the one that matched.
        static constexpr std::array<QRgb, 4> colours{0x6B7785, 0x1A7F37, 0xB35900, 0x1D4ED8};

        // A comment left open on the line before goes on here.
        const QString opening = previousBlockState() == insideComment ? u"/*"_s : QString();
        // Clears what an earlier pass left. Qt goes on to the next block when the state changes,
        // so closing a comment recolours the lines below it.
        setCurrentBlockState(0);
        for (const QRegularExpressionMatch& token : tokens.globalMatch(opening + line)) {
            const qsizetype start = std::max<qsizetype>(token.capturedStart() - opening.size(), 0);
            setFormat(start, token.capturedEnd() - opening.size() - start,
                      QColor(colours[token.lastCapturedIndex() - 1]));
            const QStringView comment = token.capturedView(1);
            if (comment.startsWith(u"/*") && !comment.sliced(2).endsWith(u"*/")) setCurrentBlockState(insideComment);
        }
    }

private:
    static constexpr int insideComment = 1;
};

}  // namespace

SourceView::SourceView(QWidget* parent) : QPlainTextEdit(parent), gutter_(new QWidget(this)) {
    setStyleSheet(
        u"QPlainTextEdit { font: 15px 'WenQuanYi Zen Hei Mono', monospace; padding: 0; background: white; }"_s);
    setLineWrapMode(NoWrap);
    document()->setDocumentMargin(gutterPadding);  // the text keeps clear of the line numbers
    new Colouring(document());
    gutter_->installEventFilter(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &SourceView::placeGutter);
    connect(this, &QPlainTextEdit::updateRequest, gutter_, qOverload<>(&QWidget::update));
}

void SourceView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeGutter();
}

bool SourceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != gutter_ || event->type() != QEvent::Paint) return QPlainTextEdit::eventFilter(watched, event);
    paintGutter();
    return true;
}

void SourceView::placeGutter() {
    const int width = fontMetrics().horizontalAdvance(QString::number(std::max(blockCount(), 100))) + 2 * gutterPadding;
    setViewportMargins(width, 0, 0, 0);
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(u' '));
    gutter_->setGeometry(contentsRect().left(), viewport()->y(), width, viewport()->height());
}

void SourceView::paintGutter() {
    QPainter painter(gutter_);
    painter.fillRect(gutter_->rect(), QColor(0xEEF2F7));
    painter.setPen(QColor(0x6B7785));
    painter.setFont(font());
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        // From document to viewport coordinates, which suit the gutter as it shares the viewport's
        // top and height.
        const QRectF line = blockBoundingGeometry(block).translated(contentOffset());
        if (line.top() > gutter_->height()) break;
        painter.drawText(QRectF(0, line.top(), gutter_->width() - gutterPadding, line.height()), Qt::AlignRight,
                         QString::number(block.blockNumber() + 1));
    }
}

}  // namespace qm
