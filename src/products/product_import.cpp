#include "products/product_import.h"

#include "platform/data/text_import.h"
#include "products/database.h"

namespace qm {
namespace {

constexpr int memoColumnWidth = 250;
constexpr int rowsBetweenReports = 64;

const Text badValue{u"第 %1 行,欄位 %2: %3", u"Line %1, field %2: %3"};
const Text notANumber{u"「%1」不是數字", u"\"%1\" is not a number"};

Value valueFor(const Field& field, const QString& text, ProductImport::Format format) {
    if (field.valueType() != Value::Type::number)
        return field.fit(format == ProductImport::Format::fixedWidth ? trimRight(text) : text);
    const std::optional<Decimal> number = isBlank(text) ? Decimal() : Decimal::parse(text);
    if (!number) throw ValueError(notANumber.arg(trim(text)));
    return field.fit(*number);
}

/// The products of a file. Whatever goes wrong here is an ImportError, as opposed to a failure of the table.
class ProductFile {
public:
    explicit ProductFile(const ProductImport& job) : job_(job) {
        std::vector<int> widths;
        for (const Field& field : job.columns) widths.push_back(fixedWidthColumn(field).width);
        reading([&] { hasTitles() ? file_.emplace(job.path) : file_.emplace(job.path, widths); });
    }

    std::optional<Row> next() {
        std::optional<QStringList> texts;
        reading([&] {
            texts = file_->next();
            if (texts && hasTitles() && file_->line() == 1) texts = file_->next();
        });
        return texts ? std::optional(productOf(*texts)) : std::nullopt;
    }

    int percent() const { return file_->percent(); }

private:
    bool hasTitles() const { return job_.format == ProductImport::Format::commaSeparated; }

    static void reading(const std::function<void()>& read) {
        try {
            read();
        } catch (const FileError& error) {
            throw ImportError(error.text());
        }
    }

    Row productOf(const QStringList& texts) const {
        Row product;
        for (int column = 0; const Field& field : job_.columns) {
            try {
                product.add({field.name, valueFor(field, texts.value(column++), job_.format)});
            } catch (const ValueError& error) {
                throw ImportError(badValue.arg(file_->line(), field.name, error.text()));
            }
        }
        return product;
    }

    const ProductImport& job_;
    std::optional<TextImport> file_;
};

}  // namespace

std::optional<Field> productField(QStringView name) {
    const Fields& fields = databaseTable(u"goods").fields;
    const std::optional<int> index = indexOf(fields, name);
    return index ? std::optional(fields[*index]) : std::nullopt;
}

Field fixedWidthColumn(Field field) {
    return field.type == FieldType::memo ? Field{field.name, FieldType::character, memoColumnWidth} : field;
}

void importProducts(Workspace& workspace, const ProductImport& job, const std::function<void(int)>& progress) {
    ProductFile file(job);
    Cursor& products = workspace.use(u"goods"_s);
    products.setBuffering(Buffering::none);
    products.setOrder(u"goodn"_s);

    Transaction transaction(workspace);
    for (int rows = 0; const std::optional<Row> product = file.next(); ++rows) {
        if (!products.seek(product->begin()->value))
            products.append(*product);
        else if (job.existing == ProductImport::Existing::overwrite)
            products.set(*product);
        if (progress && rows % rowsBetweenReports == 0) progress(file.percent());
    }
    transaction.commit();
    products.top();
}

}  // namespace qm
