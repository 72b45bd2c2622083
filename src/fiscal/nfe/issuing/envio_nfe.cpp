#include "fiscal/nfe/issuing/envio_nfe.h"

#include "boleto/receivables/dados_banco_conta.h"
#include "boleto/receivables/janelas_boleto.h"
#include "core/config/config_flags.h"
#include "core/config/settings_files.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/net/internet.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/issuing/config_nfe.h"
#include "fiscal/nfe/issuing/danfe_nfe.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/issuing/montar_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <optional>
#include <stdexcept>

namespace {

Connection& Rede()
{
    return QvDbGlobal().Rede;
}

bool Parar(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
{
    MostrarMensagem(texto, titulo, "OK", {.cor = Vermelho});
    return false;
}

bool Sim(const QString& texto, const QString& titulo = QStringLiteral("Atenção"))
{
    return MostrarMensagem(texto, titulo, "?") == "SIM";
}

// The emission form the component had is given back however the run ends: a contingency send
// that fails never leaves the component (nor the next note) in another form than the settings'.
class FormaEmissaoDevolvida
{
public:
    explicit FormaEmissaoDevolvida(TZEDiNFe& componente)
        : componente_(componente), forma_(componente.Configuracoes().Geral().FormaEmissao)
    {}
    ~FormaEmissaoDevolvida() { componente_.Configuracoes().Geral().FormaEmissao = forma_; }
    // The settings changed the form during the run: that one is given back.
    void Atualizar(TpcnTipoEmissao forma) { forma_ = forma; }

private:
    TZEDiNFe& componente_;
    TpcnTipoEmissao forma_;
};

// The return CFOPs, by their ranges.
bool CfopDevolucao(int cfop)
{
    static const int faixas[][2] = {
        {1201, 1204}, {1208, 1209}, {1410, 1411}, {1503, 1506}, {1553, 1553}, {1660, 1662}, {1918, 1919},
        {2201, 2204}, {2208, 2209}, {2410, 2411}, {2503, 2506}, {2553, 2553}, {2660, 2662}, {2918, 2919},
        {3201, 3202}, {3211, 3211}, {3503, 3503}, {3553, 3553}, {5201, 5202}, {5208, 5210}, {5410, 5413},
        {5503, 5503}, {5553, 5553}, {5555, 5556}, {5660, 5662}, {5918, 5919}, {5921, 5921}, {6201, 6202},
        {6208, 6210}, {6410, 6413}, {6503, 6503}, {6553, 6553}, {6555, 6556}, {6660, 6662}, {6918, 6919},
        {6921, 6921}, {7201, 7202}, {7210, 7211}, {7553, 7553}, {7556, 7556}};
    for (const auto& f : faixas)
        if (cfop >= f[0] && cfop <= f[1])
            return true;
    return false;
}

// The emission form written to the company's settings with its reason and start, in one unit of
// work, and put on the component.
void MudarFormaEmissaoNFe(EmissaoNFe& e, TpcnTipoEmissao forma, const QString& motivo, const QString& inicio)
{
    RunInTransaction(Rede(), [&] {
        GravarConfigFiscalNFe(e, "nfeformaemissao", QString::number(int(forma)));
        if (!motivo.isNull()) {
            GravarConfigFiscalNFe(e, "nfemotivocontingencia", motivo);
            GravarConfigFiscalNFe(e, "nfedatahoracontingencia", inicio);
        }
    });
    e.Componente().Configuracoes().Geral().FormaEmissao = forma;
}

// SEFAZ's status, and the switch into the SVC-RS contingency when it cannot be reached (or out of
// it when it can again). False when the user chose to stop.
bool VerificarServicoNFe(EmissaoNFe& e, FormaEmissaoDevolvida& devolvida)
{
    // The security form's contingency is the one for a shop that cannot reach SEFAZ: its note is
    // signed, kept and printed on the form with nothing asked of the service.
    if (e.Forma() == teFSDA)
        return true;
    bool emServico = AvisarFalhaSefazNFe(e, 3);
    if (!emServico && e.Forma() != teSVCRS) {
        const QString parte = TestarInternet(false)
                                  ? QStringLiteral(" nao consigo me conectar com o servidor da Sefaz ")
                                  : QStringLiteral(" não consigo conectar na internet ");
        if (!Sim(NomeUsuario + ", " + parte + " deseja entrar no servidor de contingência SVCRS?"))
            return false;
        // The contingency starts at the database server's moment, read now: every workstation
        // dates it by the one clock, whatever its own says.
        DataHoraServidor(&Rede());
        const QDateTime inicio =
            DataHoraServidorValor.isValid() ? DataHoraServidorValor : QDateTime::currentDateTime();
        MudarFormaEmissaoNFe(e, teSVCRS, QStringLiteral("Sem acesso a internet"),
                             inicio.toString("dd/MM/yyyy hh:mm:ss"));
        devolvida.Atualizar(teSVCRS);
        return true;
    }
    // Already in the contingency: SEFAZ is tried once more before the user may be offered to leave it.
    if (!emServico)
        emServico = AvisarFalhaSefazNFe(e, 3);
    if (emServico && e.Forma() == teSVCRS && TestarInternet(false) &&
        Sim(NomeUsuario + ", foi identificado acesso a internet e a Sefaz, deseja sair da contingência?")) {
        MudarFormaEmissaoNFe(e, teNormal, QString(), QString());
        devolvida.Atualizar(teNormal);
    }
    return true;
}

QString TabelaItens(const DocumentoNFCe& doc)
{
    return doc.Tabela + "det";
}

QString OndeMovimento(const DocumentoNFCe& doc)
{
    return " where numero=" + ColocarAspas(doc.Numero) + " and empresa=" + ColocarAspas(doc.Empresa);
}

// Items with ICMS typed by hand beside items the system computes: the user decides.
bool ConferirIcmsDigitado(const DocumentoNFCe& doc)
{
    const ResultSet itens =
        Rede().query("select ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST from " + TabelaItens(doc) +
                     OndeMovimento(doc) + " and tipo<>'R' order by " + OrdemItensNFCe(doc));
    bool manuais = false, automaticos = false;
    for (const auto& linha : itens.rows) {
        bool manual = false;
        for (const auto& c : linha)
            manual = manual || TextoParaValor(c.value_or(QString())) != 0;
        (manual ? manuais : automaticos) = true;
    }
    return !(manuais && automaticos) ||
           Sim(NomeUsuario +
                   ", NFE existem itens que foram preenchidos tributos manualmente e outros itens serão "
                   "calculados automaticamente. Recomendamos preencher todos os tributos dos itens "
                   "manualmente ou deixar que o sistema calcule todos automaticamente, deseja continuar?",
               "Responda-me");
}

bool ConferirPisCofins(const DocumentoNFCe& doc)
{
    if (!ConfigAtiva("nfeexigepiscofins"))
        return true;
    if (Rede()
            .query("select recno from " + TabelaItens(doc) + OndeMovimento(doc) +
                   " and tipo<>'R' and (piscst='' or piscst is null or cofcst='' or cofcst is null) limit 1")
            .rows.empty())
        return true;
    return Parar(NomeUsuario +
                 ", existem lançamentos sem definição de código Pis ou cofins, foi configurado que não "
                 "é possível emitir NFE sem esses códigos !!!");
}

// A note already issued for the movement: its row rebuilt from the backup folder when it has
// none; the row when it holds an issued note (neither pending nor DPEC) with a key.
std::optional<LinhaDanfeNFCe> NotaJaEmitida(EmissaoNFe& e)
{
    const DocumentoNFCe& doc = e.Documento;
    if (BuscarDanfeMovimentoNFe(doc.Empresa, doc.Numero).isEmpty()) {
        // The key names the file with the issuer's CNPJ as it stands, letters and all.
        const QString arquivo = LocalizarXmlBackup(CnpjSemMascara(doc.Partes.CnpjEmitente).trimmed(),
                                                   int(e.NumeroNota()), QStringLiteral("55"));
        if (!arquivo.isEmpty())
            RestaurarDanfeNFeDoBackup(arquivo, doc.Empresa, doc.Cliente, doc.NumeroNF, doc.Numero,
                                      CodigoMaquina);
    }
    auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero, nullptr, QStringLiteral("NFE"));
    if (!linha || linha->Chave.trimmed().isEmpty())
        return std::nullopt;
    const QString estado = linha->Autorizacao.trimmed().toLower();
    if (!estado.isEmpty() && QStringLiteral("pendente autorização,dpec").contains(estado))
        return std::nullopt;
    return linha;
}

bool Denegada(int cStat)
{
    return cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
}

int CStatProtocolo(const QString& resposta)
{
    return ExtrairEntreTags(ExtrairEntreTags(resposta, "<protNFe", "</protNFe>"), "<cStat>", "</cStat>")
        .trimmed()
        .toInt();
}

// A transfer out (a movement "SI" whose plate names the receiving company's entry "EI"): the entry
// of the receiving company gets the same note (number, series, model, key and moment). The
// company is the text of the observation between "[" and the "EI" that follows, less the
// separator before it.
void TransferirNotaParaEntradaNFe(EmissaoNFe& e, Connection& rede)
{
    const DocumentoNFCe& doc = e.Documento;
    if (!doc.Numero.contains("SI"))
        return;
    const ResultSet movimento = rede.query("select placa,observacao,serie,modelo from " + doc.Tabela +
                                           " where recno=" + ColocarAspas(QString::number(doc.Recno)));
    if (movimento.rows.empty())
        return;
    const auto coluna = [&movimento](int i) { return movimento.rows[0][i].value_or(QString()); };
    const QString entrada = coluna(0).trimmed();
    if (!entrada.contains("EI"))
        return;
    const QString observacao = coluna(1);
    const qsizetype abre = observacao.indexOf('[');
    if (abre < 0)
        return;
    const QString depois = observacao.mid(abre + 1);
    const qsizetype ei = depois.indexOf("EI");
    if (ei <= 0)
        return;
    const QString empresa = depois.left(ei).chopped(1).trimmed();
    const NotaFiscal& nota = e.Componente().NotasFiscais[0];
    const QDateTime emissao = LerDataHora(e.DataEmissao);
    rede.execute(
        "update " + doc.Tabela +
        " set nf=" + ColocarAspas(QString::number(nota.NFe.Ide.nNF).rightJustified(6, '0')) +
        ",serie=" + ColocarAspas(coluna(2)) + ",modelo=" + ColocarAspas(coluna(3)) +
        ",danfe=" + ColocarAspas(SomenteNumeros(ChaveDaPrimeiraNota(e.Componente()))) + ",emissao=" +
        (emissao.isValid() ? ColocarAspas(emissao.toString("yyyy-MM-dd hh:mm:ss")) : AgoraSqlNFCe()) +
        " where numero=" + ColocarAspas(entrada) + " and empresa=" + ColocarAspas(empresa));
}

// The reply and everything it decides, in one unit of work: the row's XML and state, the
// movement's emission stamp, its ICMS figures after an authorisation, a complementary or return
// note's mark on the movement once it was sent (`enviada`), the row's moment, and a denied note's
// state. The backup copy follows.
QString GravarRespostaNFe(EmissaoNFe& e, const QString& situacao, int cStat, bool enviada)
{
    DocumentoNFCe& doc = e.Documento;
    Connection& rede = Rede();
    TZEDiNFe& componente = e.Componente();
    const NotaFiscal& nota = componente.NotasFiscais[0];
    QString estado;
    RunInTransaction(rede, [&] {
        estado = AtualizarDanfeAutorizadoNFe(e, &rede);
        const QString chave = ChaveDaPrimeiraNota(componente);
        const QString daNota = " where empresa=" + ColocarAspas(doc.Empresa) +
                               " and danfe=" + ColocarAspas(chave) + " and tiponfcnfe='NFE'";
        if (situacao != "0") {
            rede.execute("update danfe set xmlx=" + ColocarAspas(XmlDaPrimeiraNota(componente)) +
                         ",autorizacao=" + ColocarAspas(situacao) + daNota);
            estado = situacao;
            TransferirNotaParaEntradaNFe(e, rede);
        }
        if (situacao != "0" || nota.Msg().toUpper().contains("AUTORIZADO") || e.Forma() != teNormal) {
            const QDateTime emissao = QDateTime::fromString(e.DataEmissao, "dd/MM/yyyy hh:mm:ss");
            const QString quando =
                emissao.isValid() ? ColocarAspas(emissao.toString("yyyy-MM-dd hh:mm:ss")) : AgoraSqlNFCe();
            rede.execute("update " + doc.Tabela + " set emissao=" + quando + ",tiponota='E' where recno=" +
                         ColocarAspas(QString::number(doc.Recno)) + " and (emissao is null or emissao='')");
        }
        if (cStat == 100 || cStat == 124 || cStat == 0) {
            // ICMS figures the user typed on the header (`useraltbasereg` "S") stay there.
            const ResultSet cabecalho =
                rede.query("select useraltbasereg,ValorBCIcms,ValorIcms from " + doc.Tabela +
                           " where recno=" + ColocarAspas(QString::number(doc.Recno)));
            if (!cabecalho.rows.empty() &&
                cabecalho.rows[0][0].value_or(QString()).trimmed().toUpper() == QStringLiteral("S")) {
                nfe::TNFe figuras = nota.NFe;
                const auto valor = [&cabecalho](int i) {
                    return nfe::Decimal(
                        QString::number(cabecalho.rows[0][i].value_or(QString()).toDouble(), 'f', 4)
                            .toStdString());
                };
                figuras.Total.ICMSTot.vBC = valor(1);
                figuras.Total.ICMSTot.vICMS = valor(2);
                GravarIcmsMovimentoNFCe(rede, doc, figuras);
            } else
                GravarIcmsMovimentoNFCe(rede, doc, nota.NFe);
        }
        // A note issued in a contingency without sending is not yet the movement's referenced note.
        if (enviada && e.Finalidade != FinalidadeNFe::Normal && e.Finalidade != FinalidadeNFe::CartaCorrecao)
            rede.execute("update " + doc.Tabela +
                         " set placa=" + ColocarAspas("Nota Referênciada " + doc.NumeroNF.right(6)) +
                         " where recno=" + ColocarAspas(QString::number(doc.Recno)));
        rede.execute("update danfe set datahora=now()" + daNota);
        if (Denegada(cStat)) {
            rede.execute("update danfe set autorizacao=" + ColocarAspas(DanfeDenegada) + daNota);
            estado = DanfeDenegada;
        }
    });
    GravarBackupNFCe(ChaveDaPrimeiraNota(componente), XmlDaPrimeiraNota(componente));
    return estado;
}

// A send SEFAZ refused, told as the user can act on it: a return CFOP under another purpose (the
// user may switch the purpose to "Devolução/Retorno"), a recipient whose registration denies the
// note, anything else as it came.
void AvisarFalhaEnvioNFe(EmissaoNFe& e, const QString& erro, ResultadoEnvioNFe& r)
{
    const QString minusculo = erro.toLower();
    if (erro.contains("100245") || minusculo.contains("secure channel support")) {
        const QString pergunta = e.Finalidade == FinalidadeNFe::Normal
                                     ? NomeUsuario + ", erro ao tentar gerar: " + erro +
                                           "\r\nEssa nota está com um CFOP de devolução, deseja que o "
                                           "sistema habilite a finalidade como "
                                           "Devolução? \r\nSerá necessário indicar o documento de referência!"
                                     : NomeUsuario + ", segue erro: " + erro +
                                           "\r\n\r\n>> Essa nota está com um CFOP de devolução, deseja que o "
                                           "sistema habilite a finalidade "
                                           "como Devolução? \r\nSerá necessário indicar a nota referenciada!";
        if (MostrarMensagem(pergunta, "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
            e.Finalidade = FinalidadeNFe::Devolucao;
            r.DevolucaoHabilitada = true;
        }
        return;
    }
    if (e.Finalidade == FinalidadeNFe::Normal && erro.contains("100253") && minusculo.contains("denega")) {
        MostrarMensagem(
            NomeUsuario + ", erro ao tentar gerar: " + erro +
                "\r\ndestinatário da operação estejam com algum tipo de irregularidade \r\ncadastral na "
                "SEFAZ.\r\nSão situações da inscrição estadual que ensejam a denegação de uso da NF-e:\r\n"
                "• I.E. Suspensa;\r\n• I.E. Cancelada;\r\n• I.E. Baixada;\r\n• I.E. Em Processo de Baixa.",
            "Atenção", "OK", {.cor = Amarelo});
        return;
    }
    // Any other refusal is told in SEFAZ's own words, alone.
    MostrarMensagem(erro, "Atenção", "OK", {.cor = Amarelo});
}

// Sends the signed note (stored as the pending row) and learns SEFAZ's word on it, asking by its
// key when the reply told nothing (a late or lost reply, a duplicate). False when nothing could
// be learnt: the row stays pending with the signed note and the user is told.
bool EnviarNotaAssinadaNFe(EmissaoNFe& e, ResultadoEnvioNFe& r, QString& situacao, int& cStat)
{
    TZEDiNFe& componente = e.Componente();
    TWebServices& ws = componente.WebServices();
    QString erro, resposta;
    try {
        ws.Enviar.Clear();
        ws.Retorno.Clear();
        ws.Envia(QStringLiteral("0"), true);
        resposta = ws.Enviar.RespostaXml;
    } catch (const std::exception& falha) {
        erro = TextoErroNFCe(falha);
        resposta = ws.Enviar.RespostaXml;
    }
    cStat = CStatProtocolo(resposta);
    situacao = SituacaoRespostaNFe(resposta, false);
    if (Denegada(cStat) || (componente.NotasFiscais[0].CodigoStatus() != 0 &&
                            Denegada(componente.NotasFiscais[0].CodigoStatus()))) {
        cStat = cStat ? cStat : componente.NotasFiscais[0].CodigoStatus();
        r.Resposta = XmlIndentadoNFCe(resposta);
        return true;
    }
    if (situacao == "0") {
        const bool duplicidade = erro.toLower().contains("duplicidade") || cStat == 204 || cStat == 539;
        if (duplicidade)
            MostrarMensagem(
                NomeUsuario + ", erro ao tentar gerar: " + erro +
                    "\r\nO erro acima acontece quando houver tentativa de gerar uma nota que já exista na "
                    "base da Sefaz!\r\nNeste momento tentarei remontar os dados do XML, caso todos os "
                    "dados de emissão sejam iguais ao contido na sefaz haverá sucesso, caso contrário "
                    "verifique consultando diretamente na sefaz, acessando o site e comparando os dados "
                    "manualmente!",
                "Atenção", "OK", {.cor = Amarelo});
        try {
            componente.Consultar();
            resposta = ws.Consulta.RespostaXml;
            situacao = SituacaoRespostaNFe(resposta, false);
            if (situacao != "0")
                cStat = componente.NotasFiscais[0].CodigoStatus();
        } catch (const std::exception& falha) {
            if (erro.isEmpty())
                erro = TextoErroNFCe(falha);
        }
        if (situacao == "0") {
            if (erro.isEmpty())
                erro = ExtrairEntreTags(resposta, "<xMotivo>", "</xMotivo>").trimmed();
            r.Erro = erro;
            r.Resposta = XmlIndentadoNFCe(resposta);
            r.Situacao = DanfePendente;
            r.Desfecho = DesfechoEnvioNFe::Falhou;
            if (duplicidade)
                MostrarMensagem(NomeUsuario + ", não foi possível remontar, favor verificar!", "Atenção",
                                "OK", {.cor = Amarelo});
            else
                AvisarFalhaEnvioNFe(e, erro, r);
            return false;
        }
    }
    r.Resposta = XmlIndentadoNFCe(resposta);
    return true;
}

// True when the text is a signed note (a row written before its send holds one).
bool XmlAssinado(const QString& xml)
{
    return xml.contains(QStringLiteral("<SignatureValue")) && xml.contains(QStringLiteral("<infNFe"));
}

// The note a pending row holds, signed before a send whose outcome was never learnt: SEFAZ is
// asked about that very note, and when it does not know it the note is sent again exactly as it
// was signed (a note is never signed anew under a number it may already hold at SEFAZ).
std::optional<ResultadoEnvioNFe> RetomarNotaPendente(EmissaoNFe& e, const PedidoEnvioNFe& pedido)
{
    const DocumentoNFCe& doc = e.Documento;
    const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero, nullptr, QStringLiteral("NFE"));
    if (!linha || linha->Autorizacao != DanfePendente || !XmlAssinado(linha->Xml) || e.Forma() != teNormal)
        return std::nullopt;
    TZEDiNFe& componente = e.Componente();
    componente.NotasFiscais.Clear();
    componente.NotasFiscais.LoadFromString(linha->Xml, false);
    if (componente.NotasFiscais.Count() == 0)
        return std::nullopt;
    ResultadoEnvioNFe r;
    QString situacao = QStringLiteral("0");
    int cStat = 0;
    try {
        componente.Consultar();
        const QString resposta = componente.WebServices().Consulta.RespostaXml;
        situacao = SituacaoRespostaNFe(resposta, false);
        cStat = componente.NotasFiscais[0].CodigoStatus();
        r.Resposta = XmlIndentadoNFCe(resposta);
    } catch (const std::exception&) {
        // Not learnt here: the stored note is sent again below and its own reply tells.
    }
    if (situacao == "0" && !EnviarNotaAssinadaNFe(e, r, situacao, cStat))
        return r;
    r.Situacao = GravarRespostaNFe(e, situacao, cStat, true);
    r.Desfecho = Denegada(cStat) ? DesfechoEnvioNFe::Denegada : DesfechoEnvioNFe::Registrada;
    if (r.Desfecho == DesfechoEnvioNFe::Registrada && r.Situacao != DanfePendente)
        r.Impressoes = pedido.Imprimir ? ImprimirReciboNFCe(1) : 0;
    return r;
}

// The session's lists (the marks, the e-mail's attachments) belong to the windows' thread.
bool NaThreadDasJanelas()
{
    return QCoreApplication::instance() && ThreadDaSessao();
}

// The receivables marked in this machine's mark table that are the note's own: of its company,
// and of its customer or of its movement's documents. A mark another screen left for another
// customer never reaches this customer's e-mail.
QStringList MarcasDaNota(const DocumentoNFCe& doc)
{
    Connection& marcas = ConexaoLocalOuRede(QvDbGlobal().Tmp, QvDbGlobal().Rede);
    const QString marcadas = "select marca from " + TabelaMarcaBoleto();
    if (!ExisteArquivoMySql(&marcas, marcadas + " limit 0"))
        return {};
    QStringList lidas;
    for (const auto& linha : marcas.query(marcadas).rows)
        if (const QString m = linha[0].value_or(QString()).trimmed(); !m.isEmpty() && !lidas.contains(m))
            lidas << m;
    if (lidas.isEmpty())
        return {};
    QStringList proprias;
    const ResultSet r = Rede().query("select recno from recpag where recno in (" + ListaAspas(lidas) +
                                     ") and empresa=" + ColocarAspas(doc.Empresa) +
                                     " and (cliente=" + ColocarAspas(doc.Cliente) + " or documento like " +
                                     ColocarAspas(doc.Numero + "%") + ") order by documento");
    for (const auto& linha : r.rows)
        proprias << linha[0].value_or(QString());
    return proprias;
}

// The attachments of the next e-mail: the sent note and, when this machine marked receivables of
// the note, their boletos as one PDF.
QStringList AnexosEmailNFe(const DocumentoNFCe& doc)
{
    QStringList anexos;
    if (QFile::exists(CaminhoSistema("xmlrel.xml")))
        anexos << CaminhoSistema("xmlrel.xml");
    // The boleto routine reads the session's in-memory marks, which belong to the windows' thread:
    // an issue on another thread attaches no boletos rather than boletos of marks not its own.
    const QStringList marcas = NaThreadDasJanelas() ? MarcasDaNota(doc) : QStringList();
    if (marcas.isEmpty())
        return anexos;
    const QString boletos = CaminhoSistema("boletorel.pdf");
    QFile::remove(boletos);
    // The routine draws from a filled work table as it stands, and builds an empty one from the
    // in-memory marks: it is emptied and handed the note's marks, so the PDF holds this note's
    // boletos only (and never meets an empty list, which it answers with a red message).
    struct MarcasDaSessao
    {
        QStringList antes = EstadoVariaveis().CbMarca;
        ~MarcasDaSessao() { EstadoVariaveis().CbMarca = antes; }
    } devolver;
    EsvaziarTrabalhoBoleto();
    EstadoVariaveis().CbMarca = marcas;
    GerarBoletoZEDi(false, false, true, QString(), boletos);
    EsvaziarTrabalhoBoleto();
    if (QFile::exists(boletos))
        anexos << boletos;
    return anexos;
}

// What the user is told of a note issued on FS-DA paper, the folder of its copy after it.
const QString TextoFsdaNFe = QStringLiteral(
    "FS-DA - Contingência com uso do Formulário de Segurança para impressão de Documento Auxiliar do "
    "Documento Fiscal eletrônico – FS-DA – é um modelo operacional similar ao modelo operacional da "
    "contingência com uso de Formulário de Segurança – FS, A única diferença é a substituição do FS pelo "
    "FS-DA. O FS-DA foi criado para aumentar a capilaridade dos pontos de venda do Formulário de "
    "Segurança com a criação da figura do estabelecimento distribuidor do FS-DA que poderá adquirir "
    "FS-DA dos fabricantes para distribuir para os emissores de NF-e de sua região.Fique atento para o "
    "prazo legal de transmissão que é de sua responsabilidade.");

int Imprimir(const PedidoEnvioNFe& pedido, bool previa = false)
{
    return pedido.Imprimir || previa ? ImprimirReciboNFCe(1, previa) : 0;
}

} // namespace

bool VerificarCfopDevolucaoNFe(EmissaoNFe& e, ParadaDevolucaoNFe* parada)
{
    if (parada)
        *parada = ParadaDevolucaoNFe::Nenhuma;
    if (e.Finalidade == FinalidadeNFe::CartaCorrecao ||
        !CfopDevolucao(SomenteNumeros(e.Documento.Cfop).trimmed().toInt()))
        return true;
    const DocumentoNFCe& doc = e.Documento;
    const auto parar = [parada](ParadaDevolucaoNFe onde) {
        if (parada)
            *parada = onde;
        return false;
    };
    if (e.Finalidade == FinalidadeNFe::Devolucao) {
        const bool semReferencia =
            Rede()
                .query("select recno from nfeconhecimento where numero=" + ColocarAspas(doc.Numero) +
                       " and empresa=" + ColocarAspas(doc.Empresa) + " limit 1")
                .rows.empty();
        if (semReferencia &&
            Sim(NomeUsuario +
                ", você está emitindo uma nota de devolução sem informar a nota(s) de referência. "
                "Deseja abortar o processo e informar antes de gerar?"))
            return parar(ParadaDevolucaoNFe::Referencias);
        return true;
    }
    if (Sim(NomeUsuario + ", você está utilizando uma natureza(CFOP) de devolução [" + doc.Cfop +
            "], mais a finalidade de emissão não está definida para devolução/retorno. Deseja abortar o "
            "processo para que você mude a finalidade?"))
        return parar(ParadaDevolucaoNFe::Finalidade);
    return true;
}

ResultadoEnvioNFe EnviarNFe(EmissaoNFe& e, const PedidoEnvioNFe& pedido)
{
    UsoEmissaoNFe uso(e);
    ResultadoEnvioNFe r;
    DocumentoNFCe& doc = e.Documento;
    TZEDiNFe& componente = e.Componente();
    FormaEmissaoDevolvida devolvida(componente);
    const bool previa = pedido.Previa;

    if (!VerificarCfopDevolucaoNFe(e, &r.ParadaDevolucao))
        return r;
    if (!VerificarServicoNFe(e, devolvida))
        return r;
    componente.Configuracoes().Geral().FormaEmissao = e.Forma();

    bool scanPronto = false;
    if (e.Forma() == teSCAN) {
        const int serie = PrimeiroCampoSql("select serie from " + doc.Tabela +
                                               " where recno=" + ColocarAspas(QString::number(doc.Recno)),
                                           &Rede())
                              .trimmed()
                              .toInt();
        if (serie < 900 || serie > 999) {
            Parar("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!",
                  "Modo SCAN");
            return r;
        }
        // SCAN's own status, asked for a preview too: in operation (107) the note is sent there; out
        // of it (113, 114) the user is told why and nothing is issued nor previewed; any other answer
        // issues the note without sending it.
        TNFeStatusServico& status = componente.WebServices().StatusServico;
        try {
            status.Executar();
        } catch (const std::exception& falha) {
            if (status.cStat == 0) {
                Parar(TextoErroNFCe(falha), "Modo SCAN");
                return r;
            }
        }
        r.Resposta = XmlIndentadoNFCe(status.RespostaXml);
        if (status.cStat == 113 || status.cStat == 114) {
            MostrarMensagem(status.xMotivo, "Modo SCAN", "OK");
            return r;
        }
        scanPronto = status.cStat == 107;
    }

    // A movement with a number: a note already issued is printed again, never sent twice (its
    // preview is that DANFE too, never a new note under its number); a pending one is asked about
    // and sent again as it was signed.
    if (e.NumeroNota() > 0) {
        if (!pedido.Complementar && !previa)
            if (auto retomada = RetomarNotaPendente(e, pedido))
                return *retomada;
        if (const auto linha = NotaJaEmitida(e); linha && !pedido.Complementar) {
            CarregarNotaDanfeNFe(e, linha->Xml);
            r.Desfecho = DesfechoEnvioNFe::Reimpressa;
            r.Situacao = linha->Autorizacao;
            if (componente.NotasFiscais.Count() > 0 && componente.NotasFiscais[0].NFe.Ide.mod == 55)
                r.Impressoes = Imprimir(pedido);
            return r;
        }
    }

    const QString porRecno = " where recno=" + ColocarAspas(QString::number(doc.Recno));
    const QString modelo = PrimeiroCampoSql("select modelo from " + doc.Tabela + porRecno, &Rede()).trimmed();
    if (!previa) {
        if (!modelo.isEmpty() && modelo != "55") {
            Parar("O modelo precisa ser preenchido com 55 !", "NFe");
            return r;
        }
        Rede().execute("update " + doc.Tabela + " set modelo='55',tipoemissaonota='P'" + porRecno);
        if (!ConferirIcmsDigitado(doc))
            return r;
    }
    // Required PIS and COFINS codes stop the preview too: it shows what would stop the send.
    if (!ConferirPisCofins(doc))
        return r;
    doc.Modelo = QStringLiteral("55");
    doc.Serie = PrimeiroCampoSql("select serie from " + doc.Tabela + porRecno, &Rede()).trimmed();
    // References over the schema's limit stop the note before any number is drawn.
    if (!ConferirReferenciasNFe(e))
        return r;

    if (e.Forma() != teNormal && !previa) {
        if (!Sim(NomeUsuario +
                     ", a forma de emissão fiscal está para [contingência] desta forma o prazo para "
                     "posterior envio à sua secretaria estadual é de total responsabilidade do emitente, "
                     "deseja continuar?",
                 "Responda-me"))
            return r;
    }

    // The note built; its number is drawn only when it is stored signed.
    componente.NotasFiscais.Clear();
    NotaFiscal& nota = componente.NotasFiscais.Add();
    nfe::TZEDiIBPTax tabela;
    const bool ibpt = AbrirTabelaIbptNFCe(doc.Partes.UfEmitente, tabela);
    if (!MontarNFe(e, nota.NFe, previa, ibpt ? &tabela : nullptr))
        return r;
    nota.NFe.Ide.tpAmb = componente.Configuracoes().WebServices().Ambiente;
    nota.NFe.Ide.tpEmis = e.Forma();
    if (e.Forma() != teNormal) {
        const QDateTime inicio =
            QDateTime::fromString(doc.Partes.DataHoraContingencia, "dd/MM/yyyy hh:mm:ss");
        if (inicio.isValid())
            nota.NFe.Ide.dhCont =
                dfe::DataHora{inicio.date().year(), inicio.date().month(),  inicio.date().day(),
                              inicio.time().hour(), inicio.time().minute(), inicio.time().second()};
        nota.NFe.Ide.xJust = doc.Partes.MotivoContingencia.toStdString();
    }

    if (previa) {
        if (nota.NFe.Ide.nNF <= 0)
            nota.NFe.Ide.nNF = int(std::max<qint64>(1, e.NumeroNota()));
        componente.NotasFiscais.GerarNFe();
        r.Impressoes = Imprimir(pedido, true);
        nota.GravarXML(QStringLiteral("xml_Previa.xml"), PastaSistema);
        QString erros;
        if (!componente.NotasFiscais.ValidarRegrasdeNegocios(erros) || !erros.trimmed().isEmpty()) {
            r.ErrosRegras = erros;
            MostrarMensagem("Erros de validação: \r\n" + erros, "Atenção", "OK", {.cor = Amarelo});
        }
        r.Desfecho = DesfechoEnvioNFe::Previa;
        return r;
    }

    // The number, the signed note and its row, in one unit of work: a failed build or signature
    // draws no number, and two workstations never draw the same one.
    const TpcnTipoEmissao forma = e.Forma();
    const bool online = forma == teNormal || forma == teSVCAN || forma == teSVCRS || forma == teSVCSP ||
                        (forma == teSCAN && scanPronto);
    if (online)
        ApagarXmlsPasta("nfe");
    try {
        RunInTransaction(Rede(), [&] {
            NumerarEmissaoNFCe(doc, QStringLiteral("NFE"), nota.NFe.Ide.cNF);
            nota.NFe.Ide.nNF = int(e.NumeroNota());
            // The invoice built before the number was drawn takes it now.
            const nfe::TFat& fatura = nota.NFe.Cobr.fat;
            if (!fatura.nFat.empty() || fatura.vOrig.positivo() || fatura.vLiq.positivo())
                nota.NFe.Cobr.fat.nFat = doc.NumeroNF.toStdString();
            if (online || forma == teFSDA) {
                componente.NotasFiscais.Assinar();
                componente.NotasFiscais.Validar();
            } else
                componente.NotasFiscais.GerarNFe();
            // The movement's note issued by another workstation since it was checked above.
            if (const QString emitida = GravarDanfePendenteNFe(e); !emitida.isEmpty())
                throw std::runtime_error(
                    ("a nota deste movimento já foi emitida em outra estação (" + emitida + ")")
                        .toStdString());
            // The user's confirmation of the contingency, logged with the number it was given.
            if (forma != teNormal)
                GravarLogNaUnidade(
                    Rede(), "NFE",
                    "Usuário " + NomeUsuario +
                        " Confirmou a utilização do modo Contingência para a nota de número [" +
                        doc.NumeroNF +
                        "], ciente que seu posterior envio a sua secretaria estadual de origem é de "
                        "sua inteira responsabilidade!");
        });
    } catch (const MovimentoNumeradoEmOutraEstacao&) {
        // Numbered by another workstation since it was checked above: its note stays, issued or
        // still being sent.
        const QString emitida =
            EstadoEmitidoDanfe(Rede(),
                               " where numero=" + ColocarAspas(doc.Numero) +
                                   " and empresa=" + ColocarAspas(doc.Empresa) + " and tiponfcnfe='NFE'",
                               e.TextoAmbiente());
        r.Erro = emitida.isEmpty()
                     ? AvisoMovimentoNumeradoNFCe(doc)
                     : "a nota deste movimento já foi emitida em outra estação (" + emitida + ")";
        MostrarMensagem(emitida.isEmpty() ? r.Erro : NomeUsuario + ", erro ao tentar gerar: " + r.Erro,
                        "Atenção", "OK", {.cor = Amarelo});
        return r;
    } catch (const std::exception& falha) {
        r.Erro = TextoErroNFCe(falha);
        MostrarMensagem(NomeUsuario + ", erro ao tentar gerar: " + r.Erro, "Atenção", "OK", {.cor = Amarelo});
        return r;
    }

    QString situacao = QStringLiteral("0");
    int cStat = 0;
    if (online) {
        QFile::remove(CaminhoSistema("xmlrel.xml"));
        if (!EnviarNotaAssinadaNFe(e, r, situacao, cStat))
            return r;
        nota.GravarXML(QStringLiteral("xmlrel.xml"), PastaSistema);
        r.Anexos = AnexosEmailNFe(doc);
        // The session's list belongs to the windows' thread: two issues on two threads would
        // otherwise rewrite one list at once.
        if (NaThreadDasJanelas())
            EstadoVariaveis().MemoEmail = r.Anexos;
    } else if (forma == teFSDA) {
        // A copy that could not be written is told as such (the note stays in its row).
        const QString pasta = CaminhoSistema("nfe/fsda/");
        const bool copiada =
            QDir().mkpath(pasta) &&
            nota.GravarXML(NomeArquivoChaveNFCe(ChaveDaPrimeiraNota(componente)), CaminhoSistema("nfe/fsda"));
        MostrarMensagem(NomeUsuario + ", Gerado nota em " + TextoFsdaNFe +
                            (copiada ? "Gerado uma cópia da nota em xml na seguinte pasta: " + pasta
                                     : "Não foi possível gravar a cópia da nota em xml na pasta: " + pasta +
                                           ", a nota ficou gravada no arquivo de danfe, verifique!"),
                        "Atenção", "OK", {.cor = Verde});
    }

    r.Situacao = GravarRespostaNFe(e, situacao, cStat, online);
    r.Desfecho = online ? DesfechoEnvioNFe::Registrada : DesfechoEnvioNFe::Contingencia;
    if (forma == teSCAN && online && !r.Situacao.toLower().contains("pendente"))
        MostrarMensagem(componente.NotasFiscais[0].Msg(), "Envio de NFe em modo SCAN", "OK");

    if (Denegada(cStat)) {
        r.Desfecho = DesfechoEnvioNFe::Denegada;
        r.Situacao = DanfeDenegada;
        const bool manter =
            Sim(NomeUsuario + ", Nota Fiscal Denegada será cancelada. Manter a venda para reemitir "
                              "Nota Fiscal ?",
                "Responda-me");
        if (pedido.CancelarDenegada)
            pedido.CancelarDenegada(e, manter);
        return r;
    }
    if (r.Situacao != DanfePendente)
        r.Impressoes = Imprimir(pedido);
    return r;
}
