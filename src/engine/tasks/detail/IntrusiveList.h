// SPDX-License-Identifier: MIT
#pragma once

#include <cassert>
#include <cstddef>

namespace gf::detail {

// A link that unhooks itself from whatever list holds it when it goes away, so no list ever keeps a
// pointer to a dead wait or frame.
class ListNode {
public:
    ListNode() = default;
    ListNode(const ListNode&) = delete;
    ListNode& operator=(const ListNode&) = delete;
    ~ListNode() { Unlink(); }

    bool linked() const { return _next != nullptr; }
    void Unlink() {
        if (!_next) return;
        _prev->_next = _next;
        _next->_prev = _prev;
        _prev = _next = nullptr;
    }

private:
    friend class IntrusiveList;
    ListNode* _prev = nullptr;
    ListNode* _next = nullptr;
};

// Circular doubly linked list of ListNodes around a sentinel; never owns its nodes.
class IntrusiveList {
public:
    IntrusiveList() { _head._prev = _head._next = &_head; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    // Nodes still linked are let go, not left pointing at a dead sentinel.
    ~IntrusiveList() { Clear(); }

    bool empty() const { return _head._next == &_head; }
    ListNode* front() const { return empty() ? nullptr : _head._next; }
    // Walks the list: for tests and diagnostics, not hot paths.
    size_t size() const {
        size_t count = 0;
        for (const ListNode* n = _head._next; n != &_head; n = n->_next) ++count;
        return count;
    }

    // Visits every node in order; `visit` must not change the list.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (const ListNode* n = _head._next; n != &_head; n = n->_next) visit(*n);
    }

    void PushBack(ListNode& node) {
        assert(!node.linked());
        node._prev = _head._prev;
        node._next = &_head;
        _head._prev->_next = &node;
        _head._prev = &node;
    }
    ListNode* PopFront() {
        ListNode* node = front();
        if (node) node->Unlink();
        return node;
    }
    // Moves every node of `other` to the end of this list.
    void SpliceBack(IntrusiveList& other) {
        if (other.empty()) return;
        ListNode* first = other._head._next;
        ListNode* last = other._head._prev;
        first->_prev = _head._prev;
        _head._prev->_next = first;
        last->_next = &_head;
        _head._prev = last;
        other._head._prev = other._head._next = &other._head;
    }
    // Moves every node of `other` to the front of this list.
    void SpliceFront(IntrusiveList& other) {
        IntrusiveList rest;
        rest.SpliceBack(*this);
        SpliceBack(other);
        SpliceBack(rest);
    }
    void Clear() {
        while (PopFront()) {
        }
    }

private:
    ListNode _head;
};

}  // namespace gf::detail
