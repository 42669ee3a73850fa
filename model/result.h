// The one way a fallible operation reports its outcome across the layers:
// a value, or an error carrying the text the user sees and the system or
// format text underneath it.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kviral {

struct Error {
  // The whole sentence shown to the user (Russian, naming the file or the
  // program where there is one), without the closing full stop.
  std::string message;
  // What the system or the file format said, e.g. "Invalid numeric input";
  // empty when there is nothing underneath.
  std::string detail;

  bool operator==(const Error&) const = default;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}
  Result(Error error) : m_value(std::move(error)) {}

  bool ok() const { return m_value.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(m_value); }
  T& value() & { return std::get<0>(m_value); }
  T&& value() && { return std::get<0>(std::move(m_value)); }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }

  const Error& error() const { return std::get<1>(m_value); }

 private:
  std::variant<T, Error> m_value;
};

// The outcome of an operation that gives nothing back.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : m_error(std::move(error)), m_failed(true) {}

  bool ok() const { return !m_failed; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return m_error; }

 private:
  Error m_error;
  bool m_failed = false;
};

}  // namespace kviral
