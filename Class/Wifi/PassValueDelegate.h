#pragma once
// The receiver of the QR-code scanner's result.

#include <optional>
#include <string>

class PassValueDelegate {
public:
    virtual ~PassValueDelegate() = default;
    // The text of the recognised code, or nullopt for an empty report.
    virtual void returnQrCodeString(const std::optional<std::string>& text) = 0;
};
