// A library that lacks the gateway's later functions: the binding must name the first missing.
extern "C" {
int AutenticarPdv(const char*, int, int)
{
    return 0;
}
int CancelarPagamento(const char*, const char*)
{
    return 0;
}
}
