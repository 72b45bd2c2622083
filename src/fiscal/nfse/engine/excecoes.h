#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

// The failures of the NFS-e engine: one family, the class telling the kind of failure and the
// Portuguese message the detail. Built through Lancar<E>() or Criar<E>() an exception also adds
// one line to the exception log (nfse_exception.log); built with its plain constructor it does
// not. The engine builds the classes under EznNFSeException the first way, the others plainly.
class EznException : public std::runtime_error
{
public:
    explicit EznException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {}
    const QString& Mensagem() const { return mensagem_; }
    virtual const char* NomeClasse() const { return "EznException"; }

    // A non-family exception comes back as EznNFSeUnknownException ("Ocorreu um erro inesperado");
    // a family one is re-thrown as it is. Call it inside a catch block.
    [[noreturn]] static void VerificarExcecao();

private:
    QString mensagem_;
};

#define ZN_EXCECAO(Nome, Base)                                                                               \
    class Nome : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* NomeClasse() const override { return #Nome; }                                            \
    };

ZN_EXCECAO(EznSchemaValidationException, EznException)
ZN_EXCECAO(EznTemplateNotFoundException, EznException)
ZN_EXCECAO(EznCertStoreException, EznException)
ZN_EXCECAO(EznConfigINIException, EznException)
ZN_EXCECAO(EznLogException, EznException)
ZN_EXCECAO(EznNFSeException, EznException)
ZN_EXCECAO(EznNFSeFileNotFoundException, EznNFSeException)
ZN_EXCECAO(EznNFSeSignatureException, EznNFSeException)
ZN_EXCECAO(EznNFSeAddressException, EznNFSeException)
ZN_EXCECAO(EznNFSeDatasetException, EznNFSeException)
ZN_EXCECAO(EznNFSeCollectionException, EznNFSeException)
ZN_EXCECAO(EznNFSeUnavailableService, EznNFSeCollectionException)
ZN_EXCECAO(EznNFSeXmlInvalidoServico, EznNFSeCollectionException)
ZN_EXCECAO(EznNFSeImpressaoException, EznNFSeException)
ZN_EXCECAO(EznNFSeProxyException, EznNFSeException)
ZN_EXCECAO(EznNFSeEnvioSincronoInexistente, EznNFSeException)
ZN_EXCECAO(EznNFSeEnvioAssincronoInexistente, EznNFSeException)
ZN_EXCECAO(EznNFSeOperacaoIndisponivelException, EznNFSeException)
ZN_EXCECAO(EznNFSeCheckParams, EznNFSeException)
ZN_EXCECAO(EznNFSeUnknownException, EznNFSeException)
ZN_EXCECAO(EznNFSeLoadTemplateException, EznNFSeException)
ZN_EXCECAO(EznNFSeComunicationServerErrorException, EznNFSeException)
ZN_EXCECAO(EznNFSeInutilizarException, EznNFSeException)
ZN_EXCECAO(EznNFSeLocaisIniException, EznNFSeException)
ZN_EXCECAO(EznNFSeMappingDatasetsException, EznNFSeException)
ZN_EXCECAO(EznXSDException, EznException)
ZN_EXCECAO(EznXSDEmptyParent, EznXSDException)
ZN_EXCECAO(EznXSDTx2EmptyParent, EznXSDEmptyParent)
ZN_EXCECAO(EznXSDFileNotFound, EznXSDException)
ZN_EXCECAO(EznXSDStartNodeNotFound, EznXSDException)

#undef ZN_EXCECAO

// The folder of the exception log, one for the whole process: empty means the program folder.
void DefinirDiretorioLogErroAtual(const QString& pasta);
QString DiretorioLogErroAtual();
// The folder the log line goes to (created when missing), with a final "/".
QString ObterDiretorioLogErro();
// Adds the line "[dd/mm/YYYY hh:MM:ss:zzz] thread - class : message" to nfse_exception.log.
void RegistrarExcecaoNFSe(const char* classe, const QString& mensagem);

// Builds an exception of the family through the logging constructor.
template <class E> E Criar(const QString& mensagem)
{
    E e(mensagem);
    RegistrarExcecaoNFSe(e.NomeClasse(), mensagem);
    return e;
}

template <class E> [[noreturn]] void Lancar(const QString& mensagem)
{
    throw Criar<E>(mensagem);
}

// The message of any exception, ours or another library's.
QString MensagemDe(const std::exception& e);
