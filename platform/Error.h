#pragma once
#include <QString>
#include <stdexcept>

namespace plat {

// The system's exception: a failure that carries the message the user sees.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString &message() const noexcept { return FMessage; }

private:
    QString FMessage;
};

}  // namespace plat
