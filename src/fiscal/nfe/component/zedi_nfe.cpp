/*
 * Holds the sending side of the component: each operation checks its input, fills in a request
 * object of the shared web services and runs it. The service and schema lookups take model, UF,
 * environment and layout version from the component's settings at the moment of the call, so a
 * changed setting affects the next lookup. Batch and event sending work on the loaded notes, and
 * what the event list lacks is taken from them. Refusals go through GerarException, which can
 * return when the log handler takes the failure, so code after such a call may still run. The rest
 * links the printed report to the component, announces status changes and builds the contingency
 * digits.
 */
#include "fiscal/nfe/component/zedi_nfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/webservices/web_services.h"

#include <iterator>

TZEDiNFe::TZEDiNFe()
{
    // The NF-e settings must be installed here because Configuracoes() casts the base class's
    // settings to TConfiguracoesNFe without a check.
    DefinirConfiguracoes(std::make_unique<TConfiguracoesNFe>(this));
    webServices_ = std::make_unique<TWebServices>(*this);
}

TZEDiNFe::~TZEDiNFe()
{
    // The report is not owned and may outlive the component, so its back pointer is cleared rather
    // than left dangling.
    setDANFE(nullptr);
}

// Keeps the link two-way and exclusive: a report points back to the one component that holds it.
// Null just detaches the current report.
void TZEDiNFe::setDANFE(TZEDiDFeDANFeReport* danfe)
{
    if (danfe == danfe_)
        return;
    if (danfe_)
        danfe_->componente_ = nullptr;
    danfe_ = danfe;
    if (danfe_) {
        // A report taken from another component is first released there. That call nulls the
        // report's componente_, so it has to run before the assignment below; in the reverse order
        // it would erase the new link.
        if (danfe_->componente_ && danfe_->componente_ != this)
            danfe_->componente_->setDANFE(nullptr);
        danfe_->componente_ = this;
    }
}

QString TZEDiNFe::GetNomeModeloDFe()
{
    return Configuracoes().Geral().ModeloDF() == nfe::moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

QString TZEDiNFe::GetNameSpaceURI()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/nfe");
}

QString TZEDiNFe::ObterNomeArquivoSchema(const QString& servico)
{
    return QString::fromStdString(nfe::ServicoToSchemaNFe(servico.toStdString()));
}

void TZEDiNFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                           const QStringList* sCC, const QStringList* anexos, const QByteArray* streamNFe,
                           const QString& nomeArq, const QStringList* sReplyTo, const QStringList* sBCC)
{
    MudarStatus(9);
    // The destructor puts the status back to 0 on every way out, including an exception thrown by
    // the base class while sending.
    struct Ocioso
    {
        TZEDiNFe& c;
        ~Ocioso() { c.MudarStatus(0); }
    } ocioso{*this};
    TZEDiDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
}

// OnStatusChange fires only on a real change, and after status_ is stored, so a handler that reads
// Status() sees the new value.
void TZEDiNFe::MudarStatus(unsigned char status)
{
    if (status == status_)
        return;
    status_ = status;
    if (OnStatusChange)
        OnStatusChange();
}

bool TZEDiNFe::UsaAutorizacao(nfe::TpcnVersaoDF versao, nfe::TpcnModeloDF modelo, int cUF)
{
    if (modelo == nfe::moNFCe && versao == nfe::ve310)
        return cUF != 13;
    return versao == nfe::ve310 || versao == nfe::ve400;
}

// With "SP" configured, teSVCRS yields "SVC-RS", while an emission form other than the two SVC
// ones yields "SP" unchanged.
QString TZEDiNFe::ChaveUFServico(const QString& uf)
{
    switch (Configuracoes().Geral().FormaEmissao) {
    case teSVCAN:
        return QStringLiteral("SVC-AN");
    case teSVCRS:
        return QStringLiteral("SVC-RS");
    default:
        return uf;
    }
}

QString TZEDiNFe::VersaoDoServico(nfe::TLayOutNFe layout)
{
    const TConfiguracoesNFe& c = Configuracoes();
    const double v = LerVersaoDeParams(GetNomeModeloDFe(), c.WebServices().UF(), c.WebServices().Ambiente,
                                       QString::fromStdString(nfe::LayOutToServico(layout)),
                                       nfe::VersaoDFToDbl(c.Geral().VersaoDF));
    // Two decimals with a point, whatever the system locale: 4 becomes "4.00".
    return QString::number(v, 'f', 2);
}

void TZEDiNFe::EnderecoDoServico(nfe::TLayOutNFe layout, double& versao, QString& url, QString& servico,
                                 QString& soapAction)
{
    const TConfiguracoesNFe& c = Configuracoes();
    // The outputs are reset before the lookup, so a caller reusing its variables cannot mistake an
    // earlier service's address for this one when the lookup fills nothing in. The version passed
    // in is overwritten by the configured one.
    versao = nfe::VersaoDFToDbl(c.Geral().VersaoDF);
    url.clear();
    servico.clear();
    soapAction.clear();
    LerServicoDeParams(GetNomeModeloDFe(), ChaveUFServico(c.WebServices().UF()), c.WebServices().Ambiente,
                       QString::fromStdString(nfe::LayOutToServico(layout)), versao, url, servico,
                       soapAction);
}

QString TZEDiNFe::ArquivoSchema(nfe::TLayOutNFe layout, double versao)
{
    const QString nome = ObterNomeArquivoSchema(QString::fromStdString(nfe::LayOutToServico(layout)));
    // A layout without a schema name gives an empty path, and no file is searched for.
    if (nome.isEmpty())
        return {};
    QString arquivo;
    LocalizarArquivoSchema(nome, versao, arquivo);
    return arquivo;
}

// Composes the path from the settings without looking at the disk. Version 1 ends the name in
// "_v1.00.xsd"; version 0 means no schema and gives an empty string. The EPEC schema alone carries
// the model name, NFe or NFCe, before the version.
QString TZEDiNFe::ArquivoSchemaEvento(nfe::TSchemaNFe schema, double versao)
{
    if (versao == 0)
        return {};
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + QString::fromStdString(nfe::SchemaEventoToStr(schema)) +
           (schema == nfe::schEnvEPEC ? GetNomeModeloDFe() : QString()) + QStringLiteral("_v") +
           QString::number(versao, 'f', 2) + QStringLiteral(".xsd");
}

namespace {

// The check digit of the contingency data (weights 4 3 2 9 8 7 6 5 4 3 2 ...); 0 when the text
// is short or not made of digits.
int digitoContingencia(const QString& texto)
{
    // One weight for each of the 35 positions; the loop below indexes both strings together, so
    // their lengths must stay equal.
    static const char pesos[] = "43298765432987654329876543298765432";
    if (texto.size() < 35)
        return 0;
    int soma = 0;
    for (int i = 0; i < 35; ++i) {
        if (!texto.at(i).isDigit())
            return 0;
        soma += texto.at(i).digitValue() * (pesos[i] - '0');
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so they become 0. A
    // sum of 30 leaves 8 and gives 3.
    return resto <= 1 ? 0 : 11 - resto;
}

} // namespace

// Joins fixed-width fields: UF (2), emission form (1), recipient document (14), value (14), two
// tax flags (1 each) and day (2). With a one-digit emission form that makes the 35 digits
// digitoContingencia needs, and its result is the 36th. Changing a width shifts the weights of all
// that follows.
QString TZEDiNFe::DadosContingenciaDANFE(const nfe::TNFe& nota) const
{
    const bool exterior = nota.Dest.EnderDest.UF == "EX";
    QString r;
    // A recipient abroad has no Brazilian municipality, hence the fixed 99. Otherwise the first
    // two digits of the municipality code are the state: 3550308 gives "35".
    if (exterior)
        r = QStringLiteral("99");
    else if (nota.Ide.tpNF == tnSaida)
        r = QString::number(nota.Dest.EnderDest.cMun).left(2);
    else
        r = QString::number(nota.Emit.EnderEmit.cMun).left(2);
    switch (nota.Ide.tpEmis) {
    case teContingencia:
    case teFSDA:
    case teSVCAN:
    case teSVCRS:
        r += TpEmisToStr(nota.Ide.tpEmis);
        break;
    default:
        r += QLatin1Char('0');
    }
    r += exterior ? QString(14, QLatin1Char('0'))
                  : QString::fromStdString(nota.Dest.CNPJCPF).trimmed().rightJustified(14, QLatin1Char('0'));
    // The value is written in cents without a separator: 1234.56 becomes 123456, then
    // "00000000123456".
    const long long centavos = (nota.Total.ICMSTot.vNF * nfe::Decimal(100)).arredondado(0).parteInteira();
    r += QString::number(centavos).rightJustified(14, QLatin1Char('0'));
    // Each flag is 1 when the note has that tax and 2 when its total is zero.
    r += nota.Total.ICMSTot.vICMS.zero() ? QLatin1Char('2') : QLatin1Char('1');
    r += nota.Total.ICMSTot.vST.zero() ? QLatin1Char('2') : QLatin1Char('1');
    r += QString::number(nota.Ide.dEmi.dia).rightJustified(2, QLatin1Char('0'));
    return r + QString::number(digitoContingencia(r));
}

// ---- batch operations ------------------------------------------------------------------------

bool TZEDiNFe::Enviar(qint64 lote, bool imprimir, bool sincrono, bool zipado)
{
    return EnviarLote(QString::number(lote), imprimir, sincrono, zipado);
}

bool TZEDiNFe::EnviarLote(const QString& lote, bool imprimir, bool sincrono, bool zipado)
{
    // Cleared before the checks, so a refused batch does not leave the previous one's results to
    // be read as its own.
    webServices_->Enviar.Clear();
    webServices_->Retorno.Clear();
    // A refusal the log handler takes still sends nothing: no empty batch and no batch over its
    // limit goes to the authority.
    if (NotasFiscais.Count() == 0) {
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
        return false;
    }
    if (NotasFiscais.Count() > 50) {
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
            QString::number(NotasFiscais.Count()));
        return false;
    }
    // Signing comes first because the NF-e schema requires the signature element, so an unsigned
    // note would not validate.
    NotasFiscais.Assinar();
    NotasFiscais.Validar();
    const bool r = webServices_->Envia(lote, sincrono, zipado);
    // Printing goes by each note's own confirmation and not by the batch result, so authorised
    // notes still print when others are rejected.
    if (imprimir && danfe_)
        for (const auto& nota : NotasFiscais)
            if (nota->Confirmada())
                nota->Imprimir();
    return r;
}

bool TZEDiNFe::EnviarEvento(qint64 idLote)
{
    const std::size_t n = EventoNFe.Evento.Count();
    if (n == 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (n > 20)
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
            QString::number(n));
    webServices_->EnvEvento.idLote = idLote;
    for (auto& item : EventoNFe.Evento) {
        nfe::TInfEvento& e = item.InfEvento;
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no notes loaded there is nothing to complete from, so the event goes with the key,
        // CNPJ and protocol the caller gave.
        if (NotasFiscais.Count() == 0)
            continue;
        const QString chave = ChaveDoId(QString::fromStdString(e.chNFe));
        NotaFiscal* nota = nullptr;
        if (chave.isEmpty()) {
            // An event without a key is taken to refer to the first loaded note.
            nota = &NotasFiscais[0];
        } else {
            for (const auto& n : NotasFiscais)
                if (n->ChaveNumerica() == chave) {
                    nota = n.get();
                    break;
                }
            if (!nota) {
                GerarException(QStringLiteral("Não existe NFe com a chave [") + chave +
                               QStringLiteral("] carregada"));
                return false; // the log handler took the failure; without its note the batch is not sent
            }
        }
        if (QString::fromStdString(e.CNPJ).trimmed().isEmpty())
            e.CNPJ = nota->NFe.Emit.CNPJCPF;
        if (chave.isEmpty())
            e.chNFe = nota->ChaveNumerica().toStdString();
        // A cancellation needs the authorisation protocol. It comes from the event, then from the
        // note, and last from a query to the authority. The query uses e.chNFe, so the key must
        // already be filled in above.
        if (e.tpEvento == evCancelamento && QString::fromStdString(e.detEvento.nProt).trimmed().isEmpty()) {
            e.detEvento.nProt = nota->NFe.procNFe.nProt;
            if (QString::fromStdString(e.detEvento.nProt).trimmed().isEmpty()) {
                TNFeConsulta& consulta = webServices_->Consulta;
                consulta.setNFeChave(QString::fromStdString(e.chNFe));
                consulta.ExecutarOuFalhar();
                e.detEvento.nProt = consulta.Protocolo.toStdString();
            }
        }
    }
    return webServices_->EnvEvento.ExecutarOuFalhar();
}

bool TZEDiNFe::Consultar(const QString& chave, bool extrairEventos)
{
    // Whatever SEFAZ answers about the note (not found, denied) the query was made; a failure the
    // log handler took instead of raising (nothing to query, no answer) is no success.
    bool falhou = false;
    // Restores the caller's log handler on every exit, exceptions included; otherwise the wrapper
    // set below would outlive the local variables it refers to.
    struct Vigia
    {
        TZEDiNFe& c;
        TDFeOnGerarLog anterior;
        ~Vigia() { c.OnGerarLog = std::move(anterior); }
    } vigia{*this, OnGerarLog};
    // Without a handler nothing can take a failure, so there is nothing to record and no wrapper
    // is needed.
    if (vigia.anterior)
        OnGerarLog = [&falhou, &vigia](const QString& linha, bool& tratado) {
            // The original handler runs first because its answer in tratado decides whether the
            // failure counts as taken.
            vigia.anterior(linha, tratado);
            if (tratado && linha.startsWith(QStringLiteral("ERRO: ")))
                falhou = true;
        };
    if (NotasFiscais.Count() == 0 && chave.isEmpty()) {
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
        return false;
    }
    TNFeConsulta& consulta = webServices_->Consulta;
    if (!chave.isEmpty()) {
        // Querying by key discards the loaded notes, so a caller that still needs them must keep
        // its own copy.
        NotasFiscais.Clear();
        consulta.setNFeChave(chave);
        consulta.ExtrairEventos = extrairEventos;
        consulta.Executar();
        return !falhou;
    }
    // A failure taken on one note does not end the loop: with three notes and the second failing,
    // the third is still queried and the result is false.
    for (const auto& nota : NotasFiscais) {
        consulta.setNFeChave(nota->ChaveNumerica());
        consulta.ExtrairEventos = extrairEventos;
        consulta.Executar();
    }
    return !falhou;
}

bool TZEDiNFe::DistribuicaoDFe(int cUFAutor, const QString& cnpjCpf, const QString& ultNSU,
                               const QString& nsu, const QString& chave)
{
    // The request object is reused between calls, so all five fields are assigned each time, empty
    // ones included; a skipped one would carry over from the previous query.
    TDistribuicaoDFe& d = webServices_->DistribuicaoDFe;
    d.cUFAutor = cUFAutor;
    d.CNPJCPF = cnpjCpf;
    d.ultNSU = ultNSU;
    d.NSU = nsu;
    d.chNFe = chave;
    return d.ExecutarOuFalhar();
}

bool TZEDiNFe::DistribuicaoDFeCompleta(int cUFAutor, const QString& cnpjCpf, const QString& ultNSU,
                                       const QString& nsu, const QString& chave)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, ultNSU, nsu, chave);
}

bool TZEDiNFe::DistribuicaoDFePorChave(int cUFAutor, const QString& cnpjCpf, const QString& chave)
{
    return DistribuicaoDFe(cUFAutor, cnpjCpf, {}, {}, chave);
}

std::optional<QString> TextoStatusNFe(int status)
{
    // The position in the table is the status number, so entries cannot be reordered or removed
    // without changing the callers of MudarStatus.
    static const char* const textos[] = {"",
                                         "Verificando Status do serviço aguarde...",
                                         "Enviando dados da NFe...",
                                         "Recebendo dados da NFe...",
                                         "Consultando NFe...",
                                         "Enviando cancelamento de NFe...",
                                         "Enviando pedido de Inutilização...",
                                         "Consultando Recibo de Lote..."};
    // Statuses outside 0 to 7 have no text; the 9 set while e-mailing is one of them.
    if (status < 0 || status >= int(std::size(textos)))
        return std::nullopt;
    return QString::fromUtf8(textos[status]);
}
