# The settings of a deployment. They are fixed when the library is built, and reach the code through
# BuildSettings.h. The defaults point at nobody else's machine.

# quellbrin_setting(name default pattern description)
function(quellbrin_setting name default pattern description)
    set(${name} "${default}" CACHE STRING "${description}")
    if(NOT "${${name}}" MATCHES "^(${pattern})$")
        message(FATAL_ERROR "${name} is \"${${name}}\", but must be: ${description}")
    endif()
endfunction()

set(label "[A-Za-z0-9_-]+")
set(host "${label}(\\.${label})*")
set(lower_host "[a-z0-9_-]+(\\.[a-z0-9_-]+)*")
set(octet "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])")
string(REPEAT "[A-Za-z0-9_-]" 13 probe_label)

quellbrin_setting(QUELLBRIN_SOAP_HOST 127.0.0.1 "${host}"
    "the host name or IPv4 address of the SOAP service")
quellbrin_setting(QUELLBRIN_TCP_HOST 127.0.0.1 "${host}"
    "the host name or IPv4 address of the TCP service")
quellbrin_setting(QUELLBRIN_DNS_HOST 127.0.0.1 "${host}"
    "the host name or IPv4 address of the service's DNS server")
quellbrin_setting(QUELLBRIN_SERVICE_NAMESPACE http://quellbrin.example/crs
    "[A-Za-z][A-Za-z0-9+.-]*:[A-Za-z0-9._~:/%#@+=,-]+"
    "the URI that is the XML namespace of the SOAP service")
quellbrin_setting(QUELLBRIN_DNS_SUFFIX .crs.quellbrin.example "\\.${host}"
    "the domain, with a leading dot, that is appended to hosts in DNS queries")
quellbrin_setting(QUELLBRIN_PROBE_NAME quellbrintest "${probe_label}"
    "the DNS label of 13 characters by which the service's server is recognised")
quellbrin_setting(QUELLBRIN_PROBE_ADDRESS 192.0.2.1 "${octet}\\.${octet}\\.${octet}\\.${octet}"
    "the IPv4 address that the service's server gives for the probe name")

set(never_block_hosts
    quellbrin.example quellbrin.test
    block-page.example block-page.test
    filter-service.example filter-service.test
    filter-updates.example filter-updates.test
    system-updates.example certificate-status.example time-service.example
    connectivity-check.example emergency.example child-helpline.example
    school-portal.example it-support.example)
quellbrin_setting(QUELLBRIN_NEVER_BLOCK_HOSTS "${never_block_hosts}"
    "${lower_host}(;${lower_host})*"
    "the 16 lower-case hosts, separated by semicolons, that are never blocked")
list(LENGTH QUELLBRIN_NEVER_BLOCK_HOSTS never_block_count)
if(NOT never_block_count EQUAL 16)
    message(FATAL_ERROR "QUELLBRIN_NEVER_BLOCK_HOSTS has ${never_block_count} hosts, but needs 16")
endif()

string(REPLACE "." ", " probe_octets ${QUELLBRIN_PROBE_ADDRESS})
list(JOIN QUELLBRIN_NEVER_BLOCK_HOSTS "\",\n    \"" never_block_literals)
configure_file(cmake/BuildSettings.h.in generated/BuildSettings.h @ONLY)
