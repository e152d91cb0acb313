#pragma once
// The store's in-app review prompt. The store decides whether it actually
// appears and reports nothing back, so asking is all there is.

namespace engine {

class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;
    // Logged, then handed to the implementation.
    void Request();

protected:
    virtual void Present() = 0;
};

} // namespace engine
