// A Wayland compositor in the test process, on libwayland-server, serving
// its socket on a thread of its own: it offers the globals a test chooses
// (at the versions it chooses; added and removed while clients are
// connected), answers every request of the objects made from them by
// logging it ("xdg_wm_base.pong 7", an object argument by its interface
// or "nil": "wl_surface.attach wl_buffer 0 0", a fixed-point one in 1/256
// units) and making the objects it asks for (destroy and release requests
// destroy them), and sends the
// events a test crafts, also from a hook that sees each request as it is
// logged. It keeps the shm pools' files and reads the pixels of the buffer
// last attached to a surface. It holds its xdg surfaces to xdg-shell's
// maximized and full-screen geometry (vek_test_xdg_geometry.h): a commit
// that breaks them is a protocol error, logged as "error 4 <message>", that
// ends the client's connection. Its socket lies in a private XDG_RUNTIME_DIR that the compositor
// sets for its life, so that the default display (WAYLAND_DISPLAY, also
// set) is this compositor.
//
//     vek_test::TestCompositor compositor({"wl_compositor", "wl_seat"});
//     display->start(vek::String(), 0);
//     compositor.waitForLog("bind wl_seat 5");
#ifndef VEK_TEST_WAYLAND_COMPOSITOR_H
#define VEK_TEST_WAYLAND_COMPOSITOR_H

#include <gtest/gtest.h>

#include <wayland-server-core.h>

#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vek_system/wayland/vek_test_xdg_geometry.h"
#include "vek_system/wayland/vek_wayland_protocols.h"
#include "vek_test_environment.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

class TestCompositor {
public:
    // A global by interface name, at the interface's own version unless
    // given. A name may carry a label after '#' ("wl_output#2"): globals of
    // one interface differ by it, and the whole name is the global's key.
    struct Global {
        Global(const char* p_name, uint32_t p_version = 0) : m_name(p_name), m_version(p_version) {}
        std::string m_name;
        uint32_t m_version;
    };

    explicit TestCompositor(const std::vector<Global>& p_globals)
    {
        if (m_directory.made()) {
            m_folder = m_directory.path();
        }
        m_runtime.reset(new ScopedEnvironmentVariable("XDG_RUNTIME_DIR", m_folder));
        m_waylandDisplay.reset(new ScopedEnvironmentVariable("WAYLAND_DISPLAY", std::string(kSocket)));
        m_display = wl_display_create();
        EXPECT_EQ(0, wl_display_add_socket(m_display, kSocket));
        m_clientCreated.m_listener.notify = &clientCreated;
        wl_display_add_client_created_listener(m_display, &m_clientCreated.m_listener);
        m_eventLogger = wl_display_add_protocol_logger(m_display, &noteEvent, this);
        for (const Global& global : p_globals) {
            addGlobalNow(global);
        }
        m_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        m_wakeUpSource =
            wl_event_loop_add_fd(wl_display_get_event_loop(m_display), m_wakeUp, WL_EVENT_READABLE, &runTasks, this);
        m_thread = std::thread([this] { serve(); });
    }
    ~TestCompositor()
    {
        m_stop = true;
        wake();
        m_thread.join();
        wl_display_destroy_clients(m_display);
        // The display frees no source still in its loop.
        wl_event_source_remove(m_wakeUpSource);
        wl_protocol_logger_destroy(m_eventLogger);
        wl_display_destroy(m_display);
        close(m_wakeUp);
    }
    TestCompositor(const TestCompositor&) = delete;
    TestCompositor& operator=(const TestCompositor&) = delete;

    static constexpr const char* kSocket = "vek-test-compositor";

    // Runs p_task on the compositor's thread and waits for its end; what it
    // sent is written to the clients by then.
    void run(const std::function<void()>& p_task)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_tasks.push_back(p_task);
        const size_t ticket = ++m_queued;
        lock.unlock();
        wake();
        lock.lock();
        m_changed.wait(lock, [&] { return m_done >= ticket; });
    }

    // Returns once what the tasks before it sent is written to the clients.
    void sync()
    {
        run([] {});
    }

    void addGlobal(const Global& p_global)
    {
        run([&] { addGlobalNow(p_global); });
    }
    void removeGlobal(const std::string& p_name)
    {
        run([&] {
            std::map<std::string, std::unique_ptr<GlobalRecord>>::iterator it = m_globals.find(p_name);
            if (it != m_globals.end()) {
                wl_global_destroy(it->second->m_global);
                m_globals.erase(it);
                forgetBindings(p_name);
            }
        });
    }

    // Sends an event to every object of the interface.
    template <class... A>
    void sendEvent(const std::string& p_interface, uint32_t p_opcode, A... p_arguments)
    {
        run([&] {
            for (wl_resource* resource : m_resources[p_interface]) {
                wl_resource_post_event(resource, p_opcode, p_arguments...);
            }
        });
    }

    // Sends an event to every object bound from the global of that key; the
    // objects of a global withdrawn or replaced get nothing more.
    template <class... A>
    void sendGlobalEvent(const std::string& p_global, uint32_t p_opcode, A... p_arguments)
    {
        run([&] {
            for (const std::pair<wl_resource* const, std::string>& bound : m_boundFrom) {
                if (bound.second == p_global) {
                    wl_resource_post_event(bound.first, p_opcode, p_arguments...);
                }
            }
        });
    }

    // The same as sendEvent, on the compositor's thread (from a request hook).
    template <class... A>
    void sendEventNow(const std::string& p_interface, uint32_t p_opcode, A... p_arguments)
    {
        for (wl_resource* resource : m_resources[p_interface]) {
            wl_resource_post_event(resource, p_opcode, p_arguments...);
        }
    }

    // The p_index-th living object of the interface, oldest first (an event's
    // object argument); null when there is none.
    wl_resource* object(const std::string& p_interface, size_t p_index = 0)
    {
        wl_resource* resource = nullptr;
        run([&] {
            const std::vector<wl_resource*>& resources = m_resources[p_interface];
            resource = p_index < resources.size() ? resources[p_index] : nullptr;
        });
        return resource;
    }

    // Raises a protocol error on the first object of the interface, which
    // ends its client's connection.
    void postError(const std::string& p_interface)
    {
        run([&] { postErrorNow(p_interface); });
    }
    void postErrorNow(const std::string& p_interface)
    {
        if (!m_resources[p_interface].empty()) {
            wl_resource_post_error(m_resources[p_interface].front(), 0, "error raised by the test");
        }
    }

    // Raises error p_code on the display object of every client, which ends
    // their connections: no memory (2) and implementation (3) through the
    // server library's own calls, the others with p_text.
    void postDisplayError(uint32_t p_code, const std::string& p_text)
    {
        run([&] {
            for (wl_client* client : m_connected) {
                if (p_code == WL_DISPLAY_ERROR_NO_MEMORY) {
                    wl_client_post_no_memory(client);
                } else if (p_code == WL_DISPLAY_ERROR_IMPLEMENTATION) {
                    wl_client_post_implementation_error(client, "%s", p_text.c_str());
                } else {
                    wl_resource_post_error(wl_client_get_object(client, 1), p_code, "%s", p_text.c_str());
                }
            }
        });
    }

    // Runs on the compositor's thread after each request is logged, with its
    // log line; an empty function removes the hook.
    void setRequestHook(const std::function<void(const std::string&)>& p_hook)
    {
        run([&] { m_requestHook = p_hook; });
    }

    // The buffer last attached to a surface (none after an attach of no
    // buffer): its size, stride and format and its bytes as they are now.
    struct AttachedBuffer {
        bool m_present = false;
        int32_t m_width = 0;
        int32_t m_height = 0;
        int32_t m_stride = 0;
        uint32_t m_format = 0;
        std::vector<uint8_t> m_bytes;
    };
    AttachedBuffer attachedBuffer()
    {
        AttachedBuffer attached;
        run([&] {
            const std::map<wl_resource*, Buffer>::const_iterator it = m_buffers.find(m_lastAttached);
            if (it == m_buffers.end()) {
                return;
            }
            const Buffer& buffer = it->second;
            attached.m_present = true;
            attached.m_width = buffer.m_width;
            attached.m_height = buffer.m_height;
            attached.m_stride = buffer.m_stride;
            attached.m_format = buffer.m_format;
            const size_t size = size_t(buffer.m_stride) * size_t(buffer.m_height);
            if (buffer.m_pool->m_data != nullptr && buffer.m_offset >= 0 &&
                size_t(buffer.m_offset) + size <= buffer.m_pool->m_size) {
                const uint8_t* bytes = static_cast<const uint8_t*>(buffer.m_pool->m_data) + buffer.m_offset;
                attached.m_bytes.assign(bytes, bytes + size);
            }
        });
        return attached;
    }

    std::vector<std::string> log()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_log;
    }
    // Forgets the lines logged so far.
    void clearLog()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.clear();
    }
    bool logged(const std::string& p_line) { return countLogged(p_line) != 0; }
    size_t countLogged(const std::string& p_line)
    {
        const std::vector<std::string> lines = log();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), p_line));
    }
    // Waits at most 5 s for the line to be logged; p_pump runs between looks
    // (the client's event handling).
    bool waitForLog(const std::string& p_line, const std::function<void()>& p_pump = [] {})
    {
        for (int waited = 0; waited < 5000; waited += 2) {
            if (logged(p_line)) {
                return true;
            }
            p_pump();
            usleep(2000);
        }
        return logged(p_line);
    }

    // Waits at most 5 s until p_count clients are connected: a client that
    // closed its connection is gone, its objects with it, once served.
    bool waitForClients(size_t p_count)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_clients == p_count; })) {
                return false;
            }
        }
        // A client's objects go after its destroy listeners have run.
        sync();
        return true;
    }

    const std::string& folder() const { return m_folder; }

private:
    // A listener with its compositor.
    struct Listener {
        wl_listener m_listener;
        TestCompositor* m_self;
    };
    static TestCompositor* ownerOf(wl_listener* p_listener)
    {
        return reinterpret_cast<Listener*>(reinterpret_cast<char*>(p_listener) - offsetof(Listener, m_listener))
            ->m_self;
    }

    static void clientCreated(wl_listener* p_listener, void* p_client)
    {
        TestCompositor* self = ownerOf(p_listener);
        self->append("client connected");
        self->m_connected.push_back(static_cast<wl_client*>(p_client));
        self->countClient(1);
        std::unique_ptr<Listener> gone(new Listener{{}, self});
        gone->m_listener.notify = &clientDestroyed;
        wl_client_add_destroy_listener(static_cast<wl_client*>(p_client), &gone->m_listener);
        self->m_clientListeners.push_back(std::move(gone));
    }
    static void clientDestroyed(wl_listener* p_listener, void* p_client)
    {
        TestCompositor* self = ownerOf(p_listener);
        self->append("client disconnected");
        std::vector<wl_client*>& connected = self->m_connected;
        connected.erase(std::remove(connected.begin(), connected.end(), static_cast<wl_client*>(p_client)),
                        connected.end());
        wl_list_remove(&p_listener->link);
        std::vector<std::unique_ptr<Listener>>& listeners = self->m_clientListeners;
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [p_listener](const std::unique_ptr<Listener>& p_gone) {
                                           return &p_gone->m_listener == p_listener;
                                       }),
                        listeners.end());
        self->countClient(-1);
    }

    // The descriptions the back-end carries serve this side too.
    static const wl_interface* interfaceNamed(const std::string& p_name)
    {
        const std::string interfaceName = p_name.substr(0, p_name.find('#'));
        static const wl_interface* const s_interfaces[] = {
            &vek_wl_compositor_interface, &vek_xdg_wm_base_interface, &vek_wl_seat_interface,
            &vek_wl_shm_interface, &vek_zwp_relative_pointer_manager_v1_interface,
            &vek_zwp_pointer_constraints_v1_interface, &vek_zwp_text_input_manager_v3_interface,
            &vek_wl_output_interface, &vek_zxdg_output_manager_v1_interface};
        for (const wl_interface* interface : s_interfaces) {
            if (interfaceName == interface->name) {
                return interface;
            }
        }
        ADD_FAILURE() << "the test compositor has no interface " << interfaceName;
        return nullptr;
    }

    void addGlobalNow(const Global& p_global)
    {
        const wl_interface* interface = interfaceNamed(p_global.m_name);
        if (interface == nullptr) {
            return;
        }
        const int version = p_global.m_version != 0 ? static_cast<int>(p_global.m_version) : interface->version;
        std::unique_ptr<GlobalRecord>& record = m_globals[p_global.m_name];
        if (record) {
            wl_global_destroy(record->m_global);
            forgetBindings(p_global.m_name);
        }
        record.reset(new GlobalRecord{this, interface, nullptr, p_global.m_name});
        record->m_global = wl_global_create(m_display, interface, version, record.get(), &bind);
    }

    void forgetBindings(const std::string& p_key)
    {
        for (std::map<wl_resource*, std::string>::iterator it = m_boundFrom.begin(); it != m_boundFrom.end();) {
            it = it->second == p_key ? m_boundFrom.erase(it) : std::next(it);
        }
    }

    static void bind(wl_client* p_client, void* p_data, uint32_t p_version, uint32_t p_id)
    {
        GlobalRecord* record = static_cast<GlobalRecord*>(p_data);
        wl_resource* resource = record->m_self->makeResource(p_client, record->m_interface, p_version, p_id, true);
        record->m_self->m_boundFrom[resource] = record->m_key;
    }

    wl_resource* makeResource(wl_client* p_client, const wl_interface* p_interface, uint32_t p_version,
                              uint32_t p_id, bool p_bound)
    {
        wl_resource* resource = wl_resource_create(p_client, p_interface, static_cast<int>(p_version), p_id);
        wl_resource_set_dispatcher(resource, &dispatch, this, this, &resourceDestroyed);
        m_resources[p_interface->name].push_back(resource);
        if (p_bound) {
            append("bind " + std::string(p_interface->name) + " " + std::to_string(p_version));
        }
        return resource;
    }

    static void resourceDestroyed(wl_resource* p_resource)
    {
        TestCompositor* self = static_cast<TestCompositor*>(wl_resource_get_user_data(p_resource));
        std::vector<wl_resource*>& resources = self->m_resources[wl_resource_get_class(p_resource)];
        resources.erase(std::remove(resources.begin(), resources.end(), p_resource), resources.end());
        self->m_boundFrom.erase(p_resource);
        self->m_xdgGeometry.forget(p_resource);
        self->m_pools.erase(p_resource);
        self->m_buffers.erase(p_resource);
        if (self->m_lastAttached == p_resource) {
            self->m_lastAttached = nullptr;
        }
    }

    // An shm pool's file, mapped while a pool or buffer refers to it.
    struct Pool {
        Pool(int p_fd, int32_t p_size) : m_fd(p_fd), m_size(p_size > 0 ? size_t(p_size) : 0)
        {
            m_data = m_size > 0 ? mmap(nullptr, m_size, PROT_READ, MAP_SHARED, m_fd, 0) : MAP_FAILED;
            if (m_data == MAP_FAILED) {
                m_data = nullptr;
            }
        }
        ~Pool()
        {
            if (m_data != nullptr) {
                munmap(m_data, m_size);
            }
            close(m_fd);
        }
        int m_fd;
        size_t m_size;
        void* m_data;
    };
    struct Buffer {
        std::shared_ptr<Pool> m_pool;
        int32_t m_offset;
        int32_t m_width;
        int32_t m_height;
        int32_t m_stride;
        uint32_t m_format;
    };

    // Keeps what the shm requests make and what a surface attaches; the
    // request's file is the compositor's to close.
    void noteShmRequest(wl_resource* p_target, const wl_message* p_message, const wl_argument* p_arguments,
                        wl_resource* p_made, int p_fd)
    {
        const std::string name = std::string(wl_resource_get_class(p_target)) + "." + p_message->name;
        if (name == "wl_shm.create_pool" && p_made != nullptr && p_fd >= 0) {
            m_pools[p_made] = std::make_shared<Pool>(p_fd, p_arguments[2].i);
            return;
        }
        if (p_fd >= 0) {
            close(p_fd);
        }
        if (name == "wl_shm_pool.create_buffer" && p_made != nullptr && m_pools.count(p_target) != 0) {
            m_buffers[p_made] = Buffer{m_pools[p_target], p_arguments[1].i, p_arguments[2].i, p_arguments[3].i,
                                       p_arguments[4].i, p_arguments[5].u};
        } else if (name == "wl_surface.attach") {
            m_lastAttached = reinterpret_cast<wl_resource*>(p_arguments[0].o);
        }
    }

    // Logs the request with its numbers, makes its new objects, and ends
    // the object on a destroy or release request.
    static int dispatch(const void* p_self, void* p_target, uint32_t p_opcode, const wl_message* p_message,
                        wl_argument* p_arguments)
    {
        TestCompositor* self = static_cast<TestCompositor*>(const_cast<void*>(p_self));
        wl_resource* resource = static_cast<wl_resource*>(p_target);
        std::string line = std::string(wl_resource_get_class(resource)) + "." + p_message->name;
        wl_resource* made = nullptr;
        int fd = -1;
        int index = 0;
        for (const char* type = p_message->signature; *type != '\0'; ++type) {
            if (*type == '?' || (*type >= '0' && *type <= '9')) {
                continue;
            }
            if (*type == 'u') {
                line += " " + std::to_string(p_arguments[index].u);
            } else if (*type == 'i') {
                line += " " + std::to_string(p_arguments[index].i);
            } else if (*type == 'f') {
                line += " " + std::to_string(p_arguments[index].f);
            } else if (*type == 'o') {
                wl_resource* object = reinterpret_cast<wl_resource*>(p_arguments[index].o);
                line += " " + std::string(object != nullptr ? wl_resource_get_class(object) : "nil");
            } else if (*type == 'h') {
                fd = p_arguments[index].h;
            } else if (*type == 'n' && p_message->types[index] != nullptr) {
                made = self->makeResource(wl_resource_get_client(resource), p_message->types[index],
                                          static_cast<uint32_t>(wl_resource_get_version(resource)),
                                          p_arguments[index].n, false);
            }
            ++index;
        }
        (void)p_opcode;
        self->noteShmRequest(resource, p_message, p_arguments, made, fd);
        const std::pair<wl_resource*, std::string> broken =
            self->m_xdgGeometry.noteRequest(resource, p_message, p_arguments, made, self->m_bufferSize);
        self->append(line);
        if (broken.first != nullptr) {
            self->append("error " + std::to_string(XDG_WM_BASE_ERROR_INVALID_SURFACE_STATE) + " " + broken.second);
            wl_resource_post_error(broken.first, XDG_WM_BASE_ERROR_INVALID_SURFACE_STATE, "%s",
                                   broken.second.c_str());
        }
        if (self->m_requestHook) {
            self->m_requestHook(line);
        }
        if (std::strcmp(p_message->name, "destroy") == 0 || std::strcmp(p_message->name, "release") == 0) {
            wl_resource_destroy(resource);
        }
        return 0;
    }

    // The xdg configure events on their way out.
    static void noteEvent(void* p_self, wl_protocol_logger_type p_type, const wl_protocol_logger_message* p_message)
    {
        if (p_type == WL_PROTOCOL_LOGGER_EVENT) {
            static_cast<TestCompositor*>(p_self)->m_xdgGeometry.noteEvent(p_message->resource, p_message->message,
                                                                          p_message->arguments);
        }
    }

    void countClient(int p_change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_clients = size_t(int64_t(m_clients) + p_change);
        m_changed.notify_all();
    }

    void append(const std::string& p_line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_log.push_back(p_line);
    }

    void wake()
    {
        const uint64_t one = 1;
        (void)!write(m_wakeUp, &one, sizeof(one));
    }

    static int runTasks(int p_fd, uint32_t, void* p_data)
    {
        TestCompositor* self = static_cast<TestCompositor*>(p_data);
        uint64_t count = 0;
        (void)!read(p_fd, &count, sizeof(count));
        std::unique_lock<std::mutex> lock(self->m_mutex);
        while (!self->m_tasks.empty()) {
            std::function<void()> task = self->m_tasks.front();
            self->m_tasks.pop_front();
            lock.unlock();
            task();
            wl_display_flush_clients(self->m_display);
            lock.lock();
            ++self->m_done;
        }
        self->m_changed.notify_all();
        return 0;
    }

    void serve()
    {
        wl_event_loop* loop = wl_display_get_event_loop(m_display);
        while (!m_stop) {
            wl_event_loop_dispatch(loop, 5);
            wl_display_flush_clients(m_display);
        }
    }

    TemporaryDirectory m_directory{"vek-test-compositor"};
    std::string m_folder;
    std::unique_ptr<ScopedEnvironmentVariable> m_runtime;
    std::unique_ptr<ScopedEnvironmentVariable> m_waylandDisplay;
    wl_display* m_display = nullptr;
    Listener m_clientCreated{{}, this};
    std::vector<std::unique_ptr<Listener>> m_clientListeners;
    std::vector<wl_client*> m_connected;  // of the compositor's thread
    struct GlobalRecord {
        TestCompositor* m_self;
        const wl_interface* m_interface;
        wl_global* m_global;
        std::string m_key;
    };
    std::map<std::string, std::unique_ptr<GlobalRecord>> m_globals;
    std::map<std::string, std::vector<wl_resource*>> m_resources;
    std::map<wl_resource*, std::string> m_boundFrom;  // the key of the live global each was bound from
    std::map<wl_resource*, std::shared_ptr<Pool>> m_pools;
    std::map<wl_resource*, Buffer> m_buffers;
    wl_resource* m_lastAttached = nullptr;
    XdgGeometryRules m_xdgGeometry;
    const XdgGeometryRules::BufferSize m_bufferSize = [this](wl_resource* p_buffer, int32_t& p_width,
                                                             int32_t& p_height) {
        const std::map<wl_resource*, Buffer>::const_iterator it = m_buffers.find(p_buffer);
        if (it == m_buffers.end()) {
            return false;
        }
        p_width = it->second.m_width;
        p_height = it->second.m_height;
        return true;
    };
    wl_protocol_logger* m_eventLogger = nullptr;
    std::function<void(const std::string&)> m_requestHook;
    int m_wakeUp = -1;
    wl_event_source* m_wakeUpSource = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    size_t m_queued = 0;
    size_t m_clients = 0;
    size_t m_done = 0;
    std::vector<std::string> m_log;
};

}  // namespace vek_test

#endif
