#pragma once

#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/nfse_gov.h"

#include <QString>
#include <QStringList>
#include <libxml/tree.h>
#include <memory>
#include <vector>

class TznXPath;

// The web-service settings of the selected city, reloaded from the locals file before every
// operation.
struct TConfiguracoesWebService
{
    QString IdTag = QStringLiteral("Id");
    QString SoapURI;
    bool GerarAssinaturaXml = true;
    bool GerarAssinaturaRps = true;
    bool IdRpsAutomatico = true;
    bool UsarIdLoteRps = true;
    bool UsarIdCancelamento = true;
    QString SoapActionRecepcionarLoteRps = QStringLiteral("RecepcionarLoteRps");
    QString SoapActionConsultarSituacaoLoteRps = QStringLiteral("ConsultarSituacaoLoteRps");
    QString SoapActionConsultarLoteRps = QStringLiteral("ConsultarLoteRps");
    QString SoapActionConsultarNfsePorRps = QStringLiteral("ConsultarNfsePorRps");
    QString SoapActionConsultarNfse = QStringLiteral("ConsultarNfse");
    QString SoapActionCancelarNfse = QStringLiteral("CancelarNfse");
    bool EscaparXml = false;
    QString CollectionName;
    QString StringQuebraDeLinha;
    QString WebserviceEncoding;
};

// The print settings the conversions read: the text that stands for a line break in a TX2 value
// (turned into the layout's own line break) and the copies printed.
struct TConfiguracoesImpressao
{
    QString LineDelimiter = QStringLiteral("|");
    int QtdeCopias = 1;
    int ModoImpressao = 3; // 2 the RPS, 3 the NFS-e
};

// The namespace base a city's services take when its servers section names none.
inline const QString kSoapUriPadrao = QStringLiteral("http://tempuri.org");

// The SOAP versions a provider speaks.
enum class TznVersaoSoap { Soap11, Soap12 };

// What the last SOAP call carried (the pipeline's tests and the logs read it).
struct TznChamadaSoap
{
    QString Endereco, Acao, AcaoEnviada, TagResultado, Namespace, TipoConteudo;
    int CodigoHttp = 0;
};

// The NFS-e component: the city, its settings from the locals file, its provider collection,
// template and schema look-up, batch assembly and signing, schema checks and the SOAP send.
class TznCustomNFSe : public TznNFSeGov
{
public:
    TznCustomNFSe();
    ~TznCustomNFSe() override;

    QString ArquivoLocais() const;
    void setArquivoLocais(const QString& v) { arquivoLocais_ = v; }
    TConfiguracoesWebService ConfiguracoesWebService;
    TConfiguracoesImpressao ConfiguracoesImpressao;
    QString InscricaoMunicipal;
    int QuantidadeRPS() const { return quantidadeRps_; }
    QString Versao() const { return QStringLiteral("7.7.42.56263"); }
    QString MappingFileName = QStringLiteral("Mapping.txt");
    bool RemoverAcentos = true;
    // The folder of the print pointer files: one value for the whole process.
    static QString DiretorioXmlImpressao();
    static void setDiretorioXmlImpressao(const QString& v);
    const IniFile& LocaisIni() const { return locais_; }
    QString UltimoArquivoLog() const { return ultimoLog_; }
    const TznChamadaSoap& UltimaChamada() const { return ultimaChamada_; }

    QString NomeArquivoConfig() const override { return QStringLiteral("nfseConfig.ini"); }
    void CarregarMunicipios() override;
    void setDiretorioLog(const QString& v) override;
    void LoadConfig(const QString& arquivo) override;
    void SaveConfig(const QString& arquivo) override;
    void LoadConfig(IniFile& ini) override;
    void SaveConfig(IniFile& ini) override;
    void DispararOnLog(const QString& nome, const QString& id, const QString& arquivo) override;
    QString GerarNomeLog(const QString& nome, const QString& id) const override;
    QString CarregarTemplate(const QString& arquivo) override;

    void CarregarCidade();
    virtual TznCollectionItem& ObterItem(const QString& apelido) = 0;
    virtual QString ExecutarComando(const QString& apelido) = 0;

    // Services to the items.
    static QString RemoverQuebrasDeLinha(const QString& texto);
    static QString CodificarXml(const QString& texto);
    static QString DecodificarXml(const QString& texto);
    // The escaped content of a reply, unescaped once; a reply already XML whose unescaped part would
    // not be (an escaped "<" inside a value) stays as it is.
    static QString ExtrairRetornoEscapado(const QString& texto);
    QString CodigoIBGEDaCidade() const;
    QString LocalizarArquivo(const QString& arquivo, int tipo);
    QString LocalizarMapping() { return LocalizarArquivo(MappingFileName, 0); }
    QString DiretorioTemplatesCidade() const;
    // The collection's "CorrigirXml" step, which every request and lote passes through.
    QString CorrigirXml(const QString& xml);
    // A template by name, line breaks removed, as a format whose "%s" take the arguments in turn.
    QString FormatarTemplate(const QString& arquivo, const QStringList& argumentos);

    // The SOAP side of the pipeline.
    QString Envelopar(const QString& corpo, TznVersaoSoap versao = TznVersaoSoap::Soap11,
                      const QString& envelope = {});
    QString ObterUrlServico(int tipo, const QString& nomeServico);
    // The text in the bytes of the city's WebserviceEncoding (UTF-8, or ISO-8859-1 with character
    // references for what it cannot hold); any other encoding fails naming the entry.
    QByteArray BytesNaCodificacao(const QString& texto, const QString& codificacao) const;
    QString EnviarSoap(int tipo, const QString& requisicao, const QString& nomeServico,
                       const QString& acaoSoap, TznVersaoSoap versao = TznVersaoSoap::Soap11);

    // Batch assembly, signature and schema checks.
    QString PrepararListaRps(const QString& xml);
    // The same, keeping the signed RPS's trees in `arvores` instead of writing them, when every RPS
    // was signed in a tree of its own (the text returned is then null); else `arvores` is empty.
    QString PrepararListaRps(const QString& xml, std::vector<XmlDocPtr>* arvores);
    // The list's text of RPS trees kept by PrepararListaRps.
    static QString ListaDasArvores(const std::vector<XmlDocPtr>& arvores);
    // The lote of `modelo` filled with `argumentos`, the list (at `posicaoLista`) made of the kept
    // RPS trees, signed with the signature template `idAssinatura`: its tree is the template's, read
    // with a marker where the list goes, and copies of the RPS, which is the tree the lote's text
    // reads as. A null text when the template puts the list anywhere but in an element (the trees
    // untouched); else the trees may have been emptied into the lote's.
    QString AssinarLoteDasArvores(const QString& modelo, QStringList argumentos, qsizetype posicaoLista,
                                  std::vector<XmlDocPtr>& arvores, const QString& idAssinatura);
    int ContarRps(const QString& xml);
    virtual QString ObterIdentificacaoRps(xmlNode* infRps);
    virtual void ListarXPathRps(const QString& xml, QStringList& lista, const QString& xpath = {});
    // The same on a document already parsed.
    void ListarXPathRps(const TznXPath& doc, QStringList& lista, const QString& xpath = {}) const;
    // Signs the element a signature template of the XML refers to (the template with that Id,
    // or the only one) and puts the signature where the template was.
    virtual QString AssinarXml(const QString& xml, const QString& idAssinatura = {});
    QString ObterArquivoEsquema(const QString& comando);
    void ValidarXml(const QString& xml, const QString& comando);
    virtual QString ValidarEnvio(const QString& xml);

protected:
    void LerConfigINI(IniFile& ini) override;
    void GravarConfigINI(IniFile& ini) override;

private:
    // Signs the document `doc`, read first from `xml` when given (AssinarXml's work); the signed
    // document is written and kept for the schema check when `escrever`.
    QString assinarDocumento(TznXPath& doc, const QString* xml, const QString& idAssinatura,
                             bool escrever = true);

    QString arquivoLocais_ = QStringLiteral("nfseLocais.ini");
    IniFile locais_;
    int quantidadeRps_ = 0;
    QString ultimoLog_;
    TznChamadaSoap ultimaChamada_;
    bool carregandoConfig_ = false;
};

// Adds the public operations that run the collection's items by alias.
class TznNFSeAbrasf : public TznCustomNFSe
{
public:
    TznNFSeAbrasf();
    ~TznNFSeAbrasf() override;

    TznCollectionItem& ObterItem(const QString& apelido) override;
    QString ExecutarComando(const QString& apelido) override;
    TznCollection* Colecao() const { return colecao_.get(); }

    QString GerarXMLPorTX2(const QString& tx2);
    QString Assinar(const QString& xml, const QString& numeroLote);
    QString EnviarLoteRPS(const QString& xml);
    QString ConsultarSituacaoLoteRPS(const QString& protocolo);
    QString ConsultarLoteRPS(const QString& protocolo);
    QString ConsultarNFSePorRPS(const QString& numero, const QString& serie, const QString& tipo);
    QString ConsultarNFSe(const QString& numeroNfse, const QString& dataInicial, const QString& dataFinal,
                          const QString& tomadorCpfCnpj, const QString& tomadorIm,
                          const QString& intermediarioRazao, const QString& intermediarioCpfCnpj,
                          const QString& intermediarioIm);
    QString CancelarNFSe(const QString& numeroNfse, const QString& codigoMunicipio,
                         const QString& codigoCancelamento);

private:
    void carregarColecao();
    QString executarDireto(const QString& apelido, const QStringList& nomes, const QStringList& valores,
                           bool restrito);
    std::unique_ptr<TznCollection> colecao_;
};

class TznProxyNFSe;

// The component the program's NFS-e form holds. The facades serving it are told when it goes,
// so none of them reaches a freed component: their next call fails with the missing-component
// message.
class TznNFSe : public TznNFSeAbrasf
{
public:
    TznNFSe() = default;
    ~TznNFSe() override;
    TznNFSe(const TznNFSe&) = delete;
    TznNFSe& operator=(const TznNFSe&) = delete;

private:
    friend class TznProxyNFSe;
    std::vector<TznProxyNFSe*> fachadas_;
};
