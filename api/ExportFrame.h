#pragma once

/// The frame of an exported function: 1 when `body` returns true, else 0. Nothing that it throws,
/// of whatever type, reaches the host.
template <class Body>
int Export(Body body) {
    try {
        return body() ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
