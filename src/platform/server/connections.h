#pragma once

#include <QString>

#include <map>
#include <memory>

namespace qm {

class Connection;

/// The open server connections of a workstation, each known by a positive handle. No handle is given out twice.
class Connections {
public:
    Connections();
    ~Connections();
    Q_DISABLE_COPY_MOVE(Connections)

    /// Throws ServerError when the connection is refused.
    int open(const QString& connectionText);

    /// Does nothing for a handle that is not open.
    void close(int handle);
    void closeAll();

    Connection* find(int handle) const;

    /// Throws ServerError when no connection has that handle.
    Connection& operator[](int handle) const;

private:
    std::map<int, std::unique_ptr<Connection>> open_;
    int lastHandle_ = 0;
};

}  // namespace qm
