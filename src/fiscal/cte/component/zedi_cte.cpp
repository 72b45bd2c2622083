/*
 * Wires the settings, the services and the linked DACTE together, then drives a send from the
 * loaded documents to the printed result. Enviar checks the batch size, signs, validates,
 * transmits and prints the confirmed documents; EnviarEvento first completes each event from its
 * loaded document and then sends them one at a time. The lookups feeding those calls take the
 * model, version, state and environment from the settings, so a change there alters the next
 * lookup. QR-code addresses are the exception, since they are kept once read. DefinirUFDACTE
 * stands apart and works from the document alone.
 */
#include "fiscal/cte/component/zedi_cte.h"

#include "fiscal/cte/webservices/web_services_cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDir>

// The settings object must be a TConfiguracoesCTe, because Configuracoes() static_casts the base's
// settings to that type without a check. It is installed before the services are built, so they
// are constructed on a component that already has its settings.
TZEDiCTe::TZEDiCTe()
{
    DefinirConfiguracoes(std::make_unique<TConfiguracoesCTe>(this));
    webServices_ = std::make_unique<TWebServicesCTe>(*this);
}

TZEDiCTe::~TZEDiCTe()
{
    if (dacte_)
        dacte_->ComponenteLiberado(this);
}

// dacte_ changes before either DACTE is called, so a DACTE that answers setZEDiCTe by calling
// SetDACTE with itself finds the link already made and returns at the first test instead of
// recursing.
void TZEDiCTe::SetDACTE(TZEDiCTeDACTEClass* dacte)
{
    if (dacte == dacte_)
        return;
    TZEDiCTeDACTEClass* anterior = dacte_;
    dacte_ = dacte;
    // The former DACTE may have been linked to another component meanwhile; it is unlinked only
    // while it still names this one, so that the newer link survives.
    if (anterior && anterior->ZEDiCTe() == this)
        anterior->setZEDiCTe(nullptr);
    // A DACTE linked only from here would not tell this component when it is freed.
    if (dacte_)
        dacte_->setZEDiCTe(this);
}

void TZEDiCTe::SetStatus(unsigned char codigo)
{
    if (codigo == status_)
        return;
    // Stored before the handler runs, so a handler that reads Status() sees the new code. Setting
    // the same code again raises no notification.
    status_ = codigo;
    if (OnStatusChange)
        OnStatusChange();
}

QString TZEDiCTe::NomeModelo() const
{
    return QString::fromStdString(
        cte::ModeloCTeToPrefixo(const_cast<TZEDiCTe*>(this)->Configuracoes().Geral().ModeloDF()));
}

QString TZEDiCTe::GetNameSpaceURI()
{
    return QStringLiteral("http://www.portalfiscal.inf.br/cte");
}

QString TZEDiCTe::ObterNomeArquivoSchema(const QString& servico)
{
    return QString::fromStdString(cte::SchemaDoServico(servico.toStdString()));
}

// Chooses the authoriser whose row of the services table is read. The SVC forms name theirs
// directly; teDPEC depends on the company's state, and every other form uses the state itself.
QString TZEDiCTe::UFServico() const
{
    const TConfiguracoesCTe& c = const_cast<TZEDiCTe*>(this)->Configuracoes();
    switch (c.Geral().FormaEmissao) {
    case teSVCAN:
        return QStringLiteral("SVC-AN");
    case teSVCRS:
        return QStringLiteral("SVC-RS");
    case teSVCSP:
        return QStringLiteral("SVC-SP");
    case teDPEC: {
        const int uf = c.WebServices().UFCodigo();
        if (uf == 26 || uf == 35 || uf == 50 || uf == 51)
            return QStringLiteral("SVC-RS");
        // With teDPEC, state code 35 gives SVC-RS through the test above and code 41 gives SVC-SP
        // here. A code that CUFtoUF does not know gives an empty text rather than a wrong
        // authoriser.
        return CUFtoUF(uf).isEmpty() ? QString() : QStringLiteral("SVC-SP");
    }
    default:
        return c.WebServices().UF();
    }
}

// versao goes in as the version of the settings and is handed on with url for the lookup to fill.
// url is emptied first so that an address from an earlier call cannot pass for this one's result.
void TZEDiCTe::LerServicoDeParams(const QString& servico, double& versao, QString& url)
{
    versao = cte::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF());
    url.clear();
    LerServicoDeParamsURL(NomeModelo(), UFServico(), Configuracoes().WebServices().Ambiente, servico, versao,
                          url);
}

// Looks up by the company's own state, not by the contingency authoriser that UFServico would
// give. The result has two decimals and a point whatever the locale: 4 becomes "4.00".
QString TZEDiCTe::LerVersaoDeParams(const QString& servico)
{
    const double v = TZEDiDFe::LerVersaoDeParams(NomeModelo(), Configuracoes().WebServices().UF(),
                                                 Configuracoes().WebServices().Ambiente, servico,
                                                 cte::VersaoCTeToDbl(Configuracoes().Geral().VersaoDF()));
    return QString::number(v, 'f', 2);
}

QString TZEDiCTe::ArquivoSchema(const QString& servico, double versao)
{
    const QString nome = ObterNomeArquivoSchema(servico);
    if (nome.isEmpty())
        return {};
    QString arquivo;
    LocalizarArquivoSchema(nome, versao, arquivo);
    return arquivo;
}

namespace {

// The one table behind both modal lookups: SchemaDoModal searches the XML for these tags and
// SchemaDaTagModal compares a bare name. A new modal needs a row here to be known to either.
const struct
{
    const char* tag;
    cte::TSchemaCTe schema;
} kModaisCTe[] = {{"rodo", cte::schcteModalRodoviario}, {"rodoOS", cte::schcteModalRodoviarioOS},
                  {"aereo", cte::schcteModalAereo},     {"aquav", cte::schcteModalAquaviario},
                  {"duto", cte::schcteModalDutoviario}, {"ferrov", cte::schcteModalFerroviario},
                  {"multimodal", cte::schcteMultiModal}};

} // namespace

cte::TSchemaCTe TZEDiCTe::SchemaDoModal(const QString& xml)
{
    // The opening tag is searched without its ">" because it may carry attributes. Only the text
    // up to the closing tag is examined, and a group missing either end leaves it empty, which
    // ends in schErro.
    const qsizetype a = xml.indexOf(QStringLiteral("<infModal"));
    const qsizetype b = a < 0 ? -1 : xml.indexOf(QStringLiteral("</infModal>"), a);
    const QString modal = b < 0 ? QString() : xml.mid(a, b - a).trimmed();
    for (const auto& m : kModaisCTe)
        if (modal.contains(QLatin1Char('<') + QLatin1String(m.tag) + QLatin1Char('>')))
            return m.schema;
    return cte::schErro;
}

cte::TSchemaCTe TZEDiCTe::SchemaDaTagModal(std::string_view tag)
{
    for (const auto& m : kModaisCTe)
        if (tag == m.tag)
            return m.schema;
    return cte::schErro;
}

QString TZEDiCTe::ArquivoSchemaModal(const QString& xml, double versao)
{
    return ArquivoSchemaEvento(SchemaDoModal(xml), versao);
}

// Builds the path from the folder, the schema name and the version, without looking at the disk:
// version 4 ends in "_v4.00.xsd". A zero version or schErro gives an empty path, which is how
// ArquivoSchemaModal answers for XML with no known modal.
QString TZEDiCTe::ArquivoSchemaEvento(cte::TSchemaCTe schema, double versao)
{
    if (versao == 0 || schema == cte::schErro)
        return {};
    QString pasta = Configuracoes().Arquivos().PathSchemas();
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta + QString::fromStdString(cte::SchemaCTeToStr(schema)) + QStringLiteral("_v") +
           QString::number(versao, 'f', 2) + QStringLiteral(".xsd");
}

QString TZEDiCTe::GetURLQRCode(const cte::TCTe& cte)
{
    // Read once per table, state and environment: it is asked for every document signed.
    const QString chaveEndereco = Configuracoes().Arquivos().IniServicos() + QLatin1Char('|') +
                                  QString::number(cte.ide.cUF) + QLatin1Char('|') + TpAmbToStr(cte.ide.tpAmb);
    // The table path, state and environment are all in the cache key, so switching any of them
    // leads to a new lookup and not to another environment's address.
    auto achado = enderecosQRCode_.constFind(chaveEndereco);
    if (achado == enderecosQRCode_.constEnd())
        achado = enderecosQRCode_.insert(chaveEndereco,
                                         LerURLDeParams(QStringLiteral("CTe"), CUFtoUF(cte.ide.cUF),
                                                        cte.ide.tpAmb, QStringLiteral("URL-QRCode"), 0));
    // A copy is extended, leaving the cached address without any document's key. The "?" is added
    // only when the table's address has none, since the parameters below are appended straight
    // after it.
    QString url = *achado;
    if (!url.contains(QLatin1Char('?')))
        url += QLatin1Char('?');
    // The key as the document has it: an alphanumeric CNPJ keeps its letters.
    const QString chave = SomenteLetrasENumeros(QString::fromStdString(cte.infCte.Id).mid(3));
    url += QStringLiteral("chCTe=") + chave + QStringLiteral("&tpAmb=") + TpAmbToStr(cte.ide.tpAmb);
    // Only documents issued as teDPEC or teFSDA carry the sign parameter, computed over the same
    // key text that was put in chCTe. It therefore needs a usable certificate, while the other
    // forms build the address without one.
    if (cte.ide.tpEmis == teDPEC || cte.ide.tpEmis == teFSDA)
        url += QStringLiteral("&sign=") + SSL().CalcHash(chave.toUtf8(), dgstSHA1, outBase64, true);
    return url;
}

bool TZEDiCTe::EnviarLote(qint64 lote, bool imprimir, bool sincrono)
{
    return Enviar(QString::number(lote), imprimir, sincrono);
}

bool TZEDiCTe::Enviar(const QString& lote, bool imprimir, bool sincrono)
{
    // Both services are cleared before the checks, so that a batch refused here does not leave the
    // previous send's answer to be read as its own.
    WebServices().Enviar.Clear();
    WebServices().Retorno.Clear();
    if (Conhecimentos.Count() <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum CT-e adicionado ao Lote"));
    if (sincrono && Conhecimentos.Count() > 1)
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de CT-e transmitidos (máximo de 1 CT-e) excedido. Quantidade atual: ") +
            QString::number(Conhecimentos.Count()));
    if (Conhecimentos.Count() > 50)
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: ") +
            QString::number(Conhecimentos.Count()));
    // Signing comes before validation so that the schema check sees the documents as they will be
    // sent. The order of these two calls and the transmission must be kept.
    Conhecimentos.Assinar();
    Conhecimentos.Validar();
    const bool ok = Configuracoes().Geral().ModeloDF() == cte::moCTeOS ? WebServices().EnviaOS(lote)
                                                                       : WebServices().Envia(lote, sincrono);
    // Printing does not depend on ok: in a batch with mixed answers, the confirmed documents are
    // still printed and the others are passed over.
    if (DACTE() && imprimir)
        for (const auto& c : Conhecimentos)
            if (c->Confirmado())
                c->Imprimir();
    return ok;
}

bool TZEDiCTe::EnviarEvento(qint64 idLote)
{
    const int n = EventoCTe.Evento.Count();
    if (n <= 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (n > 20)
        GerarException(
            QStringLiteral(
                "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: ") +
            QString::number(n));
    WebServices().EnvEvento.idLote = idLote;
    for (auto& item : EventoCTe.Evento) {
        cte::TInfEvento& e = item.InfEvento;
        // An event left without a sequence number is the first of its kind for the document; a
        // number already given is kept.
        if (e.nSeqEvento == 0)
            e.nSeqEvento = 1;
        e.tpAmb = Configuracoes().WebServices().Ambiente;
        // With no document loaded there is nothing to complete from, so the event goes with the
        // author, key and protocol the caller gave it.
        if (Conhecimentos.Count() <= 0)
            continue;
        const QString chave = Conhecimento::ChaveDoTexto(QString::fromStdString(e.chCTe));
        Conhecimento* doc = nullptr;
        // An event without a key refers to the first loaded document. One with a key must match a
        // loaded document, compared in the form NumID gives.
        if (chave.isEmpty()) {
            doc = &Conhecimentos[0];
        } else {
            for (const auto& c : Conhecimentos)
                if (c->NumID() == chave) {
                    doc = c.get();
                    break;
                }
            if (!doc)
                GerarException(QStringLiteral("Não existe CTe com a chave [") + chave +
                               QStringLiteral("] carregado"));
        }
        // GerarException can return when the log handler takes the message, and doc is then still
        // null; this test keeps the lines below from using it.
        if (!doc)
            continue;
        if (QString::fromStdString(e.CNPJ).trimmed().isEmpty())
            e.CNPJ = doc->CTe.Emit.CNPJCPF;
        // The event names the document by its key as the document holds it (a key typed with
        // separators or in lower case is the same key).
        e.chCTe = doc->NumID().toStdString();
        // A cancellation needs the authorisation protocol. It is taken from the event, then from
        // the loaded document, and only when both are empty is the service queried by key, which
        // costs a request.
        if (e.tpEvento == evCancelamento && e.detEvento.nProt.empty()) {
            e.detEvento.nProt = doc->CTe.protCTe.nProt;
            if (e.detEvento.nProt.empty()) {
                TCTeConsulta& consulta = WebServices().Consulta;
                consulta.SetCTeChave(QString::fromStdString(e.chCTe));
                consulta.ExecutarOuFalhar();
                e.detEvento.nProt = consulta.Protocolo.toStdString();
            }
        }
    }
    // The layout takes one event per request: each event of the batch goes in its own, in order,
    // and answers only for itself. A refusal stops the batch there.
    TCTeEnvEvento& envio = WebServices().EnvEvento;
    // Puts Indice back to -1 on every way out of the loop, including a refusal or an exception, so
    // that the service is not left pointing at one event of this batch.
    struct Ultimo
    {
        TCTeEnvEvento& e;
        ~Ultimo() { e.Indice = -1; }
    } ultimo{envio};
    for (int i = 0; i < n; ++i) {
        envio.Indice = i;
        if (!envio.ExecutarOuFalhar())
            return false;
    }
    return true;
}

void TZEDiCTe::ImprimirEvento()
{
    if (!DACTE())
        throw EZEDiCTeException(QStringLiteral("Componente DACTE não associado."));
    DACTE()->ImprimirEVENTO(nullptr);
}

void TZEDiCTe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                           const QStringList* sCC, const QStringList* anexos, const QByteArray* streamNFe,
                           const QString& nomeArq, const QStringList* sReplyTo, const QStringList* sBCC)
{
    SetStatus(9);
    // The guard returns the status to 0 even when sending throws; otherwise the component would go
    // on showing 9.
    struct Ocioso
    {
        TZEDiCTe& c;
        ~Ocioso() { c.SetStatus(0); }
    } ocioso{*this};
    TZEDiDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, streamNFe, nomeArq, sReplyTo, sBCC);
}

namespace {

struct ParteDACTE
{
    std::string CNPJCPF;
    const cte::TEndereco* ender;
};

} // namespace

// Joins state, issue form, taker, total, two tax marks and day: 2+1+14+14+1+1+2 = 35 characters,
// and the check digit makes 36. The padding never cuts a longer value, so the length holds only
// while each part fits its width.
QString DefinirUFDACTE(const cte::TCTe& c)
{
    // The taker is chosen by precedence: model 67 has its own group, then toma4 counts when its
    // CNPJCPF is filled, and otherwise toma03 points to one of the parties. ender points into c,
    // so nothing is copied but the number.
    ParteDACTE p{c.ide.toma4.CNPJCPF, &c.ide.toma4.enderToma};
    if (c.ide.mod == 67) {
        p = {c.toma.CNPJCPF, &c.toma.enderToma};
    } else if (c.ide.toma4.CNPJCPF.empty()) {
        switch (c.ide.toma03.toma) {
        case cte::tmExpedidor:
            p = {c.exped.CNPJCPF, &c.exped.enderExped};
            break;
        case cte::tmRecebedor:
            p = {c.receb.CNPJCPF, &c.receb.enderReceb};
            break;
        case cte::tmDestinatario:
            p = {c.dest.CNPJCPF, &c.dest.enderDest};
            break;
        default:
            p = {c.rem.CNPJCPF, &c.rem.enderReme};
            break;
        }
    }
    // A taker abroad has no municipality code or CNPJ to print, so 99 and fourteen zeros take
    // their places. In Brazil the state is the first two digits of the municipality: 3550308 gives
    // 35.
    const bool exterior = p.ender->UF == "EX";
    QString r = exterior ? QStringLiteral("99")
                         : QString::number(p.ender->cMun).left(2).rightJustified(2, QLatin1Char('0'));
    r += c.ide.tpEmis == teContingencia || c.ide.tpEmis == teDPEC ? QStringLiteral("2")
         : c.ide.tpEmis == teFSDA                                 ? QStringLiteral("5")
                                                                  : QStringLiteral("0");
    // The taker's CNPJ keeps the letters of an alphanumeric one, as the access key does.
    r += exterior ? QString(14, QLatin1Char('0'))
                  : DigitosCNPJ(QString::fromStdString(p.CNPJCPF)).rightJustified(14, QLatin1Char('0'));
    // The total is written in cents without separators: 1234.56 becomes 00000000123456.
    r += SomenteNumeros(QString::fromStdString(c.vPrest.vTPrest.formatar(2)))
             .rightJustified(14, QLatin1Char('0'));
    r += c.imp.ICMS.ICMS00.vICMS.zero() ? QStringLiteral("2") : QStringLiteral("1");
    r += c.imp.ICMS.ICMSOutraUF.vICMSOutraUF.zero() ? QStringLiteral("2") : QStringLiteral("1");
    r += QString::number(c.ide.dhEmi.dia).rightJustified(2, QLatin1Char('0'));
    // Módulo 11 with weights 2 to 9 from the right; a letter counts as its code minus 48, the
    // rule of the alphanumeric CNPJ and of the access key.
    int soma = 0, peso = 2;
    for (qsizetype i = r.size() - 1; i >= 0; --i) {
        soma += (r[i].unicode() - u'0') * peso;
        // The weights run 2 to 9 and start over, so the ninth character from the right weighs 2
        // again.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 0 or 1 would give 11 or 10, which do not fit one digit, so both become 0; a
    // remainder of 4 gives 7.
    return r + QString::number(resto < 2 ? 0 : 11 - resto);
}
