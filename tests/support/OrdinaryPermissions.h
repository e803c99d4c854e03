#pragma once

// Root passes every permission check, and CI runs as root. While an OrdinaryPermissions lives, the
// calling thread loses the capabilities that override file and folder permissions, so that a test
// meets the refusals an ordinary user meets. Only the effective set is lowered: the permitted set
// keeps them, and they come back when it ends. For an ordinary user it changes nothing.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

class OrdinaryPermissions
{
public:
    OrdinaryPermissions()
    {
        syscall(SYS_capget, &m_header, m_saved);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &m_header, lowered);
    }
    ~OrdinaryPermissions() { syscall(SYS_capset, &m_header, m_saved); }

    OrdinaryPermissions(const OrdinaryPermissions&) = delete;
    OrdinaryPermissions& operator=(const OrdinaryPermissions&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
};

} // namespace TestSupport
