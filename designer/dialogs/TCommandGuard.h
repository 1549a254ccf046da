#pragma once
#include <QObject>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace veltora {

// Where a failed command of the designer ends. Every command (the window's actions, menus and
// toolbar controls, the dialogs' buttons) is connected through it: an exception the command throws
// is shown in the standard error report with its message and ends the command, so none reaches
// the event loop and the window and its document stay.
class TCommandGuard {
public:
    // Runs the command; answers false when it failed (and the user was told).
    static bool Run(const std::function<void()> &command);

    // Connects a command to a signal through the guard. The handler (a function object, or a
    // method of the receiver) takes the leading ones of the signal's arguments, or none.
    template <typename Sender, typename Signal, typename Handler>
    static QMetaObject::Connection Connect(Sender *sender, Signal signal, const QObject *context, Handler handler) {
        return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...args) mutable {
            auto arguments = std::forward_as_tuple(args...);
            Run([&] { CallWithLeading(handler, arguments, std::make_index_sequence<sizeof...(args)>{}); });
        });
    }
    template <typename Sender, typename Signal, typename Receiver, typename Result, typename Class, typename... Args>
    static QMetaObject::Connection Connect(Sender *sender, Signal signal, Receiver *receiver, Result (Class::*method)(Args...)) {
        return Connect(sender, signal, receiver, [receiver, method](Args... args) { (receiver->*method)(args...); });
    }

private:
    // Calls the handler with as many of the leading arguments as it takes.
    template <typename Handler, typename Arguments, std::size_t... Index>
    static void CallWithLeading(Handler &handler, Arguments &arguments, std::index_sequence<Index...>) {
        if constexpr (std::is_invocable_v<Handler &, std::tuple_element_t<Index, Arguments>...>)
            handler(std::get<Index>(arguments)...);
        else
            CallWithLeading(handler, arguments, std::make_index_sequence<sizeof...(Index) - 1>{});
    }
};

}  // namespace veltora
