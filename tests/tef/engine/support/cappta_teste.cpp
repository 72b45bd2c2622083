// A client library of our own that exports the nine functions the Cappta gateway binds by
// name, each answering as the maker's does when there is nothing to do.
extern "C" {
int AutenticarPdv(const char*, int, int)
{
    return 0;
}
int CancelarPagamento(const char*, const char*)
{
    return 0;
}
int ConfirmarPagamentos()
{
    return 0;
}
int DesfazerPagamentos()
{
    return 0;
}
int EnviarParametro(const char*, int)
{
    return 0;
}
int IniciarMultiCartoes(int)
{
    return 0;
}
int PagamentoDebito(double)
{
    return 0;
}
int ReimprimirCupom(const char*, int)
{
    return 0;
}
int ReimprimirUltimoCupom(int)
{
    return 0;
}
}
