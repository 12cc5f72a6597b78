#pragma once
#include <cstdint>
#include <vector>

// Short lists of (id, count) pairs, many of them, kept in one shared vector:
// a list is the index of its first node, -1 when empty. A key with rows on a
// handful of band and mode pairs costs a few twelve-byte nodes instead of a
// vector of its own.
class CountPool
{
public:
    static constexpr int kEmpty = -1;
    struct Node
    {
        std::uint16_t id = 0;
        int count = 0;
        int next = kEmpty;
    };

    void clear()
    {
        m_nodes.clear();
        m_free = kEmpty;
    }
    void reserve(std::size_t nodes) { m_nodes.reserve(nodes); }

    // Adds `n` to the id's count in the list that starts at `head`.
    void add(int &head, std::uint16_t id, int n = 1)
    {
        for (int i = head; i != kEmpty; i = m_nodes[std::size_t(i)].next)
            if (m_nodes[std::size_t(i)].id == id) {
                m_nodes[std::size_t(i)].count += n;
                return;
            }
        const int node = take();
        m_nodes[std::size_t(node)] = Node{id, n, head};
        head = node;
    }
    // Takes one from the id's count; a count that reaches nought leaves the list.
    void remove(int &head, std::uint16_t id)
    {
        for (int *link = &head; *link != kEmpty; link = &m_nodes[std::size_t(*link)].next) {
            Node &node = m_nodes[std::size_t(*link)];
            if (node.id != id)
                continue;
            if (--node.count == 0) {
                const int gone = *link;
                *link = node.next;
                m_nodes[std::size_t(gone)].next = m_free;
                m_free = gone;
            }
            return;
        }
    }
    // Calls f(id, count) for each pair of the list.
    template<typename F> void forEach(int head, F &&f) const
    {
        for (int i = head; i != kEmpty; i = m_nodes[std::size_t(i)].next)
            f(m_nodes[std::size_t(i)].id, m_nodes[std::size_t(i)].count);
    }
    std::size_t memoryBytes() const { return m_nodes.capacity() * sizeof(Node); }

private:
    int take()
    {
        if (m_free == kEmpty) {
            m_nodes.emplace_back();
            return int(m_nodes.size()) - 1;
        }
        const int node = m_free;
        m_free = m_nodes[std::size_t(node)].next;
        return node;
    }

    std::vector<Node> m_nodes;
    int m_free = kEmpty; // nodes let go, chained through `next`
};
