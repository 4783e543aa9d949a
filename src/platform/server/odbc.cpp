/*
 * Carries statements and values to a database server through ODBC and reads the answers. A session
 * holds an environment handle and a connection handle made from it; each run takes a statement
 * handle of its own, binds the values, executes and collects the results. Each value first becomes
 * a `Parameter`, which owns the bytes that the driver reads during execution. Calls whose failure
 * matters go through `Handle::check`, which turns the handle's diagnostics into an exception.
 */
#include "platform/server/odbc.h"

#include <deque>

namespace qm::odbc {
namespace {

constexpr quintptr loginSeconds = 15;
constexpr int browseAnswerLength = 2048;

/// ODBC takes a number where its signature has a pointer.
SQLPOINTER attribute(quintptr number) {
    return reinterpret_cast<SQLPOINTER>(number);  // NOLINT(performance-no-int-to-ptr)
}

/// ODBC only reads the texts it is given, but does not say so.
SQLWCHAR* wide(const QString& text) {
    // SQLWCHAR is unsigned short with unixODBC, and wchar_t on Windows: both of 16 bits.
    return reinterpret_cast<SQLWCHAR*>(const_cast<ushort*>(text.utf16()));
}

// ODBC wants the version set before a connection handle is allocated from the environment, so this
// runs between the two allocations in the constructor of `Session`.
SQLHANDLE withVersion3(const Handle& environment) {
    environment.check(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION, attribute(SQL_OV_ODBC3), 0));
    return environment.get();
}

/// PostgreSQL has a state for it; SQL Server tells it from other broken constraints only by its own numbers.
bool meansDuplicateKey(const QString& state, SQLINTEGER nativeCode) {
    return state == u"23505" || (state == u"23000" && (nativeCode == 2601 || nativeCode == 2627));
}

/// A value as the driver takes it. The driver keeps pointers into it until the statement has run.
struct Parameter {
    // The defaults describe a null: with `SQL_NULL_DATA` as the length the driver reads no value
    // from the buffer.
    SQLSMALLINT bufferType = SQL_C_CHAR;
    SQLSMALLINT serverType = SQL_VARCHAR;
    // Counted in characters for text, bytes for binary data and digits for numbers, while `length`
    // is always in bytes.
    qsizetype size = 1;
    qsizetype decimals = 0;
    QByteArray buffer;
    SQLLEN length = SQL_NULL_DATA;
};

// Copies the bytes of a plain struct, so that the parameter does not point at a local variable.
template <class Plain>
QByteArray bytesOf(const Plain& plain) {
    return {reinterpret_cast<const char*>(&plain), sizeof plain};
}

/// Beyond this many bytes SQL Server wants a value announced as a long one.
constexpr qsizetype longestShortValue = 8000;

Parameter textParameter(const QString& text) {
    const QByteArray buffer(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // The limit is in bytes and a UTF-16 unit takes two, so a text of 4000 units is still short
    // and one of 4001 is long.
    const SQLSMALLINT type = buffer.size() > longestShortValue ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    // An empty text is announced with size 1, as drivers may refuse a size of 0; its real length
    // stays 0.
    return {SQL_C_WCHAR, type, std::max<qsizetype>(text.size(), 1), 0, buffer, buffer.size()};
}

Parameter bytesParameter(const QByteArray& bytes) {
    const SQLSMALLINT type = bytes.size() > longestShortValue ? SQL_LONGVARBINARY : SQL_VARBINARY;
    return {SQL_C_BINARY, type, std::max<qsizetype>(bytes.size(), 1), 0, bytes, bytes.size()};
}

Parameter numberParameter(Decimal number) {
    constexpr int precision = 38;
    const QByteArray digits = number.toString().toLatin1();
    // "12.50" has 5 characters with the point at index 2, which gives 5 - 2 - 1 = 2 decimals.
    // Sending digits instead of a double keeps the number exact.
    const qsizetype decimals = digits.contains('.') ? digits.size() - digits.indexOf('.') - 1 : 0;
    return {SQL_C_CHAR, SQL_NUMERIC, precision, decimals, digits, digits.size()};
}

Parameter dateParameter(QDate date) {
    const SQL_DATE_STRUCT day{SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()), SQLUSMALLINT(date.day())};
    return {SQL_C_TYPE_DATE, SQL_TYPE_DATE, SQL_DATE_LEN, 0, bytesOf(day), sizeof day};
}

Parameter momentParameter(const QDateTime& moment) {
    constexpr int decimals = 3;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The last field counts nanoseconds, so 123 ms becomes 123000000.
    const SQL_TIMESTAMP_STRUCT stamp{SQLSMALLINT(date.year()),
                                     SQLUSMALLINT(date.month()),
                                     SQLUSMALLINT(date.day()),
                                     SQLUSMALLINT(time.hour()),
                                     SQLUSMALLINT(time.minute()),
                                     SQLUSMALLINT(time.second()),
                                     SQLUINTEGER(time.msec()) * 1'000'000};
    // The size is the length of the moment as text: 19 up to the seconds, 1 for the point and 3
    // decimals make 23.
    return {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, SQL_TIMESTAMP_LEN + 1 + decimals, decimals,
            bytesOf(stamp),       sizeof stamp};
}

Parameter parameterFor(const Value& value) {
    switch (value.type()) {
        case Value::Type::null: return {};
        case Value::Type::logical: return {SQL_C_BIT, SQL_BIT, 1, 0, bytesOf(SQLCHAR(value.logical())), 1};
        case Value::Type::number: return numberParameter(value.number());
        case Value::Type::text: return textParameter(value.text());
        case Value::Type::date: return value.isEmpty() ? Parameter{} : dateParameter(value.date());
        case Value::Type::dateTime: return value.isEmpty() ? Parameter{} : momentParameter(value.dateTime());
        case Value::Type::bytes: return bytesParameter(value.bytes());
        default:
            throw ServerError(
                Text(u"%1 無法傳給資料庫伺服器", u"A value of the type %1 cannot be sent to the database server")
                    .arg(nameOf(value.type())));
    }
}

// Positions count from 1. The driver notes the addresses of the buffer and of `length`, so
// `parameter` must neither move nor change before the statement has run.
void bind(const Handle& statement, size_t position, Parameter& parameter) {
    statement.check(SQLBindParameter(statement.get(), SQLUSMALLINT(position), SQL_PARAM_INPUT, parameter.bufferType,
                                     parameter.serverType, SQLULEN(parameter.size), SQLSMALLINT(parameter.decimals),
                                     parameter.buffer.data(), parameter.buffer.size(), &parameter.length));
}

/// Keeps the first result set of a batch, and goes through the rest so that no failure in it is missed.
ServerAnswer collectResults(const Handle& statement) {
    ServerAnswer answer;
    do {
        SQLSMALLINT columns = 0;
        SQLLEN changed = 0;
        statement.check(SQLNumResultCols(statement.get(), &columns));
        if (columns > 0 && answer.fields.empty()) readResultSet(statement, answer);
        // The driver may give -1 for an unknown count, so only positive ones are added: two
        // updates of 3 and 2 rows make 5.
        if (columns == 0 && SQL_SUCCEEDED(SQLRowCount(statement.get(), &changed)) && changed > 0)
            answer.rowsChanged += int(changed);
    } while (statement.check(SQLMoreResults(statement.get())) != SQL_NO_DATA);
    return answer;
}

}  // namespace

Handle::Handle(SQLSMALLINT kind, SQLHANDLE parent) : kind_(kind) {
    // Without a handle there are no diagnostics to ask for, hence a fixed message instead of
    // `check`.
    if (!SQL_SUCCEEDED(SQLAllocHandle(kind, parent, &handle_)))
        throw ServerError({u"無法使用資料庫伺服器的連線", u"The connection to the database server cannot be used"});
}

Handle::~Handle() {
    SQLFreeHandle(kind_, handle_);
}

SQLRETURN Handle::check(SQLRETURN result) const {
    // "No data" is handed back, not thrown, because callers take it as the end of the results or
    // as a change that met no row.
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA) return result;
    std::array<SQLWCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLWCHAR, SQL_MAX_MESSAGE_LENGTH> message{};
    SQLINTEGER nativeCode = 0;
    SQLSMALLINT length = 0;
    // Reads only the first diagnostic record, whose state and native code decide between the two
    // kinds of error.
    SQLGetDiagRecW(kind_, handle_, 1, state.data(), &nativeCode, message.data(), message.size(), &length);
    const Text problem = Text(u"資料庫伺服器: %1", u"Database server: %1").arg(textIn(message, length).simplified());
    if (meansDuplicateKey(textIn(state, SQL_SQLSTATE_SIZE), nativeCode)) throw ServerKeyError(problem);
    throw ServerError(problem);
}

Session::Session()
    : environment_(SQL_HANDLE_ENV, SQL_NULL_HANDLE), connection_(SQL_HANDLE_DBC, withVersion3(environment_)) {
    // Set before connecting, since it limits the login itself.
    connection_.check(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_LOGIN_TIMEOUT, attribute(loginSeconds), 0));
}

Session::~Session() {
    // Both fail harmlessly when there is no connection, and a server rolls back for a client that is gone.
    SQLEndTran(SQL_HANDLE_DBC, connection_.get(), SQL_ROLLBACK);
    // ODBC refuses to disconnect while a manual transaction is open, so the rollback has to come
    // first.
    SQLDisconnect(connection_.get());
}

void Session::connect(const QString& connectionText) {
    connection_.check(SQLDriverConnectW(connection_.get(), nullptr, wide(connectionText), SQL_NTS, nullptr, 0, nullptr,
                                        SQL_DRIVER_NOPROMPT));
}

QString Session::browse(const QString& connectionText) {
    std::array<SQLWCHAR, browseAnswerLength> answer{};
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        SQLBrowseConnectW(connection_.get(), wide(connectionText), SQL_NTS, answer.data(), answer.size(), &length);
    // `SQL_NEED_DATA` means that the driver asks for more and lists the choices. Any other result,
    // a failure included, gives an empty text and no exception.
    return result == SQL_NEED_DATA ? textIn(answer, length) : QString();
}

QStringList Session::drivers() const {
    QStringList names;
    std::array<SQLWCHAR, 256> name{};
    SQLSMALLINT length = 0;
    // Asks the driver manager through the environment alone, so it works without a connection.
    // Running out of drivers ends the loop just as a failure does.
    for (SQLUSMALLINT which = SQL_FETCH_FIRST;
         SQL_SUCCEEDED(SQLDriversW(environment_.get(), which, name.data(), name.size(), &length, nullptr, 0, nullptr));
         which = SQL_FETCH_NEXT)
        names << textIn(name, length);
    return names;
}

QString Session::productName() const {
    std::array<SQLWCHAR, 128> name{};
    SQLSMALLINT bytes = 0;
    connection_.check(SQLGetInfoW(connection_.get(), SQL_DBMS_NAME, name.data(), sizeof name, &bytes));
    // This call counts in bytes, unlike the one for drivers: "PostgreSQL" comes back as 20, which
    // is 10 units.
    return textIn(name, bytes / 2);
}

void Session::setAutoCommit(bool on) {
    // Switching to automatic commits an open transaction, so a caller who wants it undone must
    // roll back first.
    connection_.check(SQLSetConnectAttrW(connection_.get(), SQL_ATTR_AUTOCOMMIT,
                                         attribute(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0));
}

void Session::endTransaction(SQLSMALLINT completion) {
    connection_.check(SQLEndTran(SQL_HANDLE_DBC, connection_.get(), completion));
}

ServerAnswer Session::run(const QString& statement, const Values& parameters) {
    // A deque leaves its elements in place as it grows, which a vector would not, so the bound
    // addresses stay good. Declared before the statement handle, it also outlives it.
    std::deque<Parameter> bound;
    const Handle handle(SQL_HANDLE_STMT, connection_.get());
    for (const Value& value : parameters) {
        bound.push_back(parameterFor(value));
        // The size after adding is the position of the new parameter, counted from 1.
        bind(handle, bound.size(), bound.back());
    }
    // "No data" is how a change that met no row ends.
    if (handle.check(SQLExecDirectW(handle.get(), wide(statement), SQL_NTS)) == SQL_NO_DATA) return {};
    return collectResults(handle);
}

}  // namespace qm::odbc
