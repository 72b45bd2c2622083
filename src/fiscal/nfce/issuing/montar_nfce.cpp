#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/produtos_movimento_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/impostos_movimento.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/issuing/baixar_ibptax.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/impostos_item_nfce.h"
#include "fiscal/nfce/issuing/referencias_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/dataset.h"
#include "platform/sql/digits.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>

namespace {

Connection& RedeMontarNFCe()
{
    return QvDbGlobal().Rede;
}

bool RecusaMontarNFCe(const QString& texto, bool vermelha = false)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK",
                    vermelha ? OpcoesMensagem{.cor = Vermelho} : OpcoesMensagem{});
    return false;
}

std::string Std(const QString& texto)
{
    return texto.toStdString();
}

std::string Digitos(const QString& texto)
{
    return Std(SomenteNumeros(texto).trimmed());
}

// A CNPJ as the note carries it: the letters of an alphanumeric one kept (a CPF is its digits).
std::string Cnpj(const QString& texto)
{
    return Std(CnpjSemMascara(texto).trimmed());
}

// Money and quantities go into the model with four decimals, as the note keeps them.
nfe::Decimal Quatro(double valor)
{
    return DecimalQuatroCasasNFCe(valor);
}

const QString NcmForaDoTamanho =
    " ou em branco, Vá no cadastro de estoque localize o produto e na aba fiscal preencha ou corrija o NCM! "
    "em caso de ítem de Nota Fiscal Eletrônica NT 2010/001 Pág. 4 / 9 serviço ou ítem que não tenha produto "
    "(Ex. "
    "transferência de crédito, crédito do ativo imobilizado, etc.), informar o código 00 (zeros) (v2.0). "
    "Operação abortada!";

// The CFOPs of fuel sales, whose items carry the fuel group.
bool CfopCombustivelNFCe(int cfop)
{
    const struct
    {
        int de, ate;
    } faixas[] = {{1651, 1653}, {1658, 1664}, {2651, 2653}, {2658, 2664}, {3651, 3653},
                  {5651, 5667}, {6651, 6667}, {7651, 7651}, {7654, 7654}, {7667, 7667}};
    for (const auto& f : faixas)
        if (cfop >= f.de && cfop <= f.ate)
            return true;
    return false;
}

// The fuel group of an item and the pump's reading of the movement; the reading's text goes to
// the additional information.
void CombustivelNFCe(const DocumentoNFCe& doc, const QString& codigo, nfe::TProd& prod, SomasItensNFCe& somas)
{
    Connection& rede = RedeMontarNFCe();
    Dataset anp;
    AbrirSql(
        anp, &rede,
        "select codigoanp,pisanp.descricao from estoque left join pisanp on pisanp.codigo=estoque.codigoanp "
        "where estoque.empresa=" +
            ColocarAspas(doc.Empresa) + " and estoque.codigo=" + ColocarAspas(codigo));
    if (anp.isEmpty())
        return;
    prod.comb.cProdANP = TextoCampo(anp, "codigoanp").trimmed().toInt();
    // The consumer's state; a consumer without one (not registered, or registered without a state)
    // buys at the counter, in the issuer's: the group cannot go without it.
    const QString uf = doc.Partes.UfDestinatario.trimmed();
    prod.comb.UFCons = Std(uf.isEmpty() ? doc.Partes.UfEmitente.trimmed().toUpper() : uf);
    prod.comb.descANP = Std(TextoCampo(anp, "descricao").left(95));
    // The pump readings are the fuel edition's tables: an edition without them sends none.
    if (prod.comb.cProdANP <= 0 || !ExisteArquivoMySql(&rede, "select recno from moviment limit 0,1"))
        return;
    Dataset bomba;
    AbrirSql(bomba, &rede,
             "select recno,bomba,tanque,iniciolitros,fimlitros from moviment where empresa=" +
                 ColocarAspas(doc.Empresa) + " and numero=" + ColocarAspas(doc.Numero));
    if (bomba.isEmpty())
        return;
    nfe::Tencerrante& e = prod.comb.encerrante;
    const QString bico = TextoCampo(bomba, "bomba").trimmed();
    e.nBico = bico.toInt();
    const QString mecanica =
        ExisteArquivoMySql(&rede, "select bombamecanica from bomba limit 0,1")
            ? PrimeiroCampoSql("select bombamecanica from bomba where nome=" + ColocarAspas(bico), &rede)
                  .trimmed()
            : QString();
    e.nBomba = mecanica.isEmpty() ? 1 : mecanica.toInt();
    e.nTanque = TextoCampo(bomba, "tanque").trimmed().toInt();
    // The readings are cut to whole litres, not rounded.
    const long long inicio = static_cast<long long>(bomba.fieldByName("iniciolitros").asFloat());
    const long long fim = static_cast<long long>(bomba.fieldByName("fimlitros").asFloat());
    e.vEncIni = nfe::Decimal(inicio);
    e.vEncFin = nfe::Decimal(fim);
    somas.TextoBomba = "nBico:" + QString::number(e.nBico) + " vEncIni:" + QString::number(inicio) +
                       " vEncFin:" + QString::number(fim) + " ";
}

struct DescricaoNFCe
{
    QString xProd, infAdProd;
};

// The item's description and additional information, by edition, form choices and serials.
DescricaoNFCe DescricaoItemNFCe(const DocumentoNFCe& doc, const FormularioMontagemNFCe& form,
                                const ColunasItemNFCe& item, bool comSeriais)
{
    const QString descricao = item.texto("descricao"), detalhada = item.texto("detalhada");
    const QString edicao = EstadoVariaveis().SistemaAtivo.toUpper();
    if (edicao == "GOURMET" || edicao == "TARVEL")
        return {descricao, detalhada};
    const bool detalhadaNoLugar = form.NotaNormal && !form.DescricaoResumida;
    // The detailed description in the item's place says it all: nothing is repeated below it.
    if (detalhadaNoLugar && !comSeriais)
        return {detalhada.left(120), {}};
    if (comSeriais) {
        const QString seriais =
            SeriaisItemNFCe(doc, item.texto("codigo"), item.texto("numero"), item.texto("empresa"));
        // A consumer note has no other room for them: they go into the description.
        if (!seriais.isEmpty())
            return {(descricao + "\r\n" + seriais).left(120), detalhada};
        if (detalhadaNoLugar)
            return {detalhada.left(120), {}};
    }
    return {descricao, detalhada};
}

// The lot and its expiry date appended to the description, when the lot is registered.
QString LoteItemNFCe(const DocumentoNFCe& doc, const QString& lote, const QString& codigo)
{
    if (lote.trimmed().isEmpty())
        return {};
    Dataset validade;
    AbrirSql(validade, &RedeMontarNFCe(),
             "select * from validade where lote=" + ColocarAspas(lote) +
                 " and codigo=" + ColocarAspas(codigo) +
                 (doc.Empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(doc.Empresa)));
    if (validade.isEmpty())
        return {};
    return "\rLote        |  DtVal\r" + QString("%1").arg(lote.left(10), 10) + " | " +
           TextoCampo(validade, "validade");
}

// A product's serial bar code as the server compares them: case and trailing spaces aside.
QString ChaveSerialNFCe(const QString& codigo, const QString& barras)
{
    const auto normal = [](const QString& t) {
        QString s = t.toUpper();
        while (s.endsWith(' '))
            s.chop(1);
        return s;
    };
    return normal(codigo) + QChar(0) + normal(barras);
}

} // namespace

QString SeriaisItemNFCe(const DocumentoNFCe& doc, const QString& codigo, const QString& numero,
                        const QString& empresa)
{
    const QString tabela =
        QStringLiteral("CP,DV,EI,CC").contains(doc.Numero.left(2)) && doc.Numero.size() >= 2 ? "seriecp"
                                                                                             : "serievn";
    const ResultSet r = RedeMontarNFCe().query(
        "SELECT codigobarra from " + tabela + " where codigo=" + ColocarAspas(codigo) +
        " and numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa));
    QStringList seriais;
    for (const auto& linha : r.rows)
        seriais << linha[0].value_or(QString());
    return seriais.isEmpty() ? QString() : "Seriais: " + seriais.join(" | ");
}

namespace {

const QString SqlMomentoNFCe = QStringLiteral("select utc_timestamp()");

// The moment that reading of the server's clock gives.
QDateTime MomentoDaLeituraNFCe(const ResultSet& agora)
{
    QDateTime utc;
    if (!agora.rows.empty() && !agora.rows[0].empty() && agora.rows[0][0])
        utc = QDateTime::fromString(agora.rows[0][0]->left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!utc.isValid())
        return QDateTime::currentDateTime();
    utc.setTimeSpec(Qt::UTC);
    return utc.toLocalTime();
}

// The server's moment of a new note, asked where its identification is built and taken once the
// rest of the build is done: the server reads its clock as the question reaches it, while the items
// are put together here. Its answer, read whenever the connection is next used, is the moment
// read for the note (ContextoNFCe::MomentoEmissaoLido) from then on.
struct MomentoPedidoNFCe
{
    std::shared_ptr<QDateTime> Lido;

    void pedir(Connection& rede)
    {
        Lido = std::make_shared<QDateTime>();
        rede.queryDeferred(SqlMomentoNFCe, [lido = Lido](ResultSet agora) {
            *lido = MomentoDaLeituraNFCe(agora);
            ContextoNFCeGlobal().MomentoEmissaoLido = *lido;
        });
    }
};

} // namespace

QDateTime MomentoEmissaoNFCe(Connection& rede)
{
    // The instant, not the server's wall clock: a server kept in another zone (UTC, say) still
    // gives this machine's time, which the offset the writer adds belongs to.
    return MomentoDaLeituraNFCe(rede.query(SqlMomentoNFCe));
}

nfe::DataHora DataHoraDe(const QDateTime& momento)
{
    nfe::DataHora d;
    d.ano = momento.date().year();
    d.mes = momento.date().month();
    d.dia = momento.date().day();
    d.hora = momento.time().hour();
    d.minuto = momento.time().minute();
    d.segundo = momento.time().second();
    return d;
}

namespace {

// The shapes the screens and the server write, read by position: the parser would try each
// format in turn and work out the local offset at every try, several times in every note.
// Anything else (other widths, out-of-range fields) is left to the parser.
std::optional<QDateTime> DataHoraEmFormaFixa(QStringView t)
{
    int dia = -1, mes = -1, ano = -1, hora = 0, minuto = 0, segundo = 0;
    const auto horario = [&](qsizetype inicio, bool comSegundos) {
        if (t[inicio - 1] != u' ' || t[inicio + 2] != u':' || (comSegundos && t[inicio + 5] != u':'))
            return false;
        hora = digitsAt(t, inicio, 2);
        minuto = digitsAt(t, inicio + 3, 2);
        segundo = comSegundos ? digitsAt(t, inicio + 6, 2) : 0;
        return true;
    };
    if ((t.size() == 10 || t.size() == 16 || t.size() == 19) && t[2] == u'/' && t[5] == u'/') {
        dia = digitsAt(t, 0, 2);
        mes = digitsAt(t, 3, 2);
        ano = digitsAt(t, 6, 4);
        if (t.size() > 10 && !horario(11, t.size() == 19))
            return std::nullopt;
    } else if (t.size() == 19 && t[4] == u'-' && t[7] == u'-') {
        ano = digitsAt(t, 0, 4);
        mes = digitsAt(t, 5, 2);
        dia = digitsAt(t, 8, 2);
        if (!horario(11, true))
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!QDate::isValid(ano, mes, dia) || !QTime::isValid(hora, minuto, segundo))
        return std::nullopt;
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
}

} // namespace

QDateTime LerDataHora(const QString& texto)
{
    const QStringView t = QStringView(texto).trimmed();
    // No moment typed (a note without its exit time, say): no format reads an empty text.
    if (t.isEmpty())
        return {};
    if (const std::optional<QDateTime> d = DataHoraEmFormaFixa(t))
        return *d;
    for (const char* formato :
         {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss"})
        if (const QDateTime d = QDateTime::fromString(texto.trimmed(), QString::fromLatin1(formato));
            d.isValid())
            return d;
    return {};
}

bool AbrirTabelaIbptNFCe(const QString& uf, nfe::TZEDiIBPTax& tabela)
{
    const QString arquivo = ArquivoTabelaIBPTax(uf);
    if (!QFileInfo::exists(arquivo))
        BaixarTabelaIBPTax(uf);
    if (!QFileInfo::exists(arquivo))
        return false;
    try {
        return tabela.AbrirTabela(arquivo);
    } catch (const std::exception&) {
        // An unreadable file leaves the items without approximate taxes, as a missing one does.
        tabela = nfe::TZEDiIBPTax();
        return false;
    }
}

namespace {

std::atomic<int> ReleiturasItens{0};

// The select list of the columns the build reads.
const QString& ListaColunasItemLidasNFCe()
{
    static const QString lista = [] {
        QStringList nomes;
        for (const char* nome : ColunasItemLidasNFCe)
            nomes << QString::fromLatin1(nome);
        return nomes.join(',');
    }();
    return lista;
}

// The sum of the items' `total`, in the order of their rows' ids.
double TotalDosItensNFCe(Dataset& itens)
{
    const Field* recno = itens.findField(QStringLiteral("recno"));
    const Field* total = itens.findField(QStringLiteral("total"));
    if (!total)
        return 0;
    std::vector<std::pair<qint64, double>> linhas;
    linhas.reserve(size_t(itens.recordCount()));
    for (int linha = 0; linha < itens.recordCount(); ++linha)
        linhas.emplace_back(recno ? itens.rawAt(linha, recno->index()).value_or(QString()).toLongLong()
                                  : linha,
                            ValorColunaNFCe(itens.rawAt(linha, total->index()).value_or(QString())));
    std::sort(linhas.begin(), linhas.end());
    double soma = 0;
    for (const auto& [id, valor] : linhas)
        soma += valor;
    return soma;
}

} // namespace

int ReleiturasItensNFCe()
{
    return ReleiturasItens;
}

QString OrdemItensNFCe(const DocumentoNFCe& doc)
{
    // A plain column name, the only order taken from the caller; the pattern compiled once.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    const QString ordem = doc.Ordem.trimmed();
    return ordem.contains(nome) ? ordem : QStringLiteral("codigo");
}

QString ColunasNaturezaNFCe(const DocumentoNFCe& doc)
{
    return "(select descricao from natureza where codigo=" + ColocarAspas(doc.Cfop) + " limit 1)," +
           ColunaAutorizacaoNFCe(doc);
}

QString ColunaAutorizacaoNFCe(const DocumentoNFCe& doc)
{
    return "(select autorizacao from danfe where empresa=" + ColocarAspas(doc.Empresa) +
           " and numero=" + ColocarAspas(doc.Numero) + " and tiponfcnfe='NFC' limit 1)";
}

bool MontarNFCe(const DocumentoNFCe& doc, nfe::TNFe& nota, bool previa)
{
    SomasItensNFCe somas;
    return MontarNFCe(doc, FormularioMontagemNFCe{}, nota, previa, somas);
}

namespace {

bool MontarNFCePedindoMomento(const DocumentoNFCe& doc, const FormularioMontagemNFCe& form, nfe::TNFe& nota,
                              bool previa, SomasItensNFCe& somas, MomentoPedidoNFCe& momento)
{
    using namespace nfe;
    Connection& rede = RedeMontarNFCe();
    const ContextoNFCe& p = doc.Partes;
    const QString empresa = ColocarAspas(doc.Empresa);
    const QString numero = ColocarAspas(doc.Numero);
    nota.Limpar();
    somas = {};
    // The settings the build reads, once for the whole note; the company's go on to the closing.
    somas.Empresa = form.EmpresaCarregada ? *form.EmpresaCarregada : LerOpcoesEmpresaNFCe(doc.Empresa);
    const OpcoesMontagemNFCe opcoes = LerOpcoesMontagemNFCe(
        doc.Empresa, &somas.Empresa, form.Preparo && form.Preparo->Opcoes ? &*form.Preparo->Opcoes : nullptr);

    // The order number the shop keeps in the sale's plate column.
    const QString pedido =
        form.NumeroPedido
            ? PrimeiroCampoSql("select placa from venda where empresa=" + empresa + " and numero=" + numero,
                               &rede)
            : QString();

    // Identification. An NFC-e is a receipt for a final consumer present, without freight.
    nota.infNFe.versao = 4.0;
    nota.Ide.mod = 65;
    // The operation's nature, and the state of the note recorded for the movement: a note already
    // authorised or issued offline keeps its moment, a new one is issued now.
    const ResultSet natureza = form.Preparo ? ResultSet{} : rede.query("select " + ColunasNaturezaNFCe(doc));
    const auto celula = [&natureza, &form](size_t coluna) {
        if (form.Preparo)
            return coluna == 0 ? form.Preparo->Natureza : form.Preparo->Autorizacao;
        return natureza.rows.empty() ? QString() : natureza.rows[0][coluna].value_or(QString());
    };
    // The nature's description of the CFOP table may be longer than the note takes (60).
    nota.Ide.natOp = Std(celula(0).trimmed().left(60).trimmed());
    nota.Ide.nNF = int(SomenteNumeros(doc.NumeroNF).toLongLong());
    // The random code of the key is kept on the movement, so a later send forms the same key.
    int codigoNumerico = doc.CodigoNumerico.trimmed().toInt();
    if (codigoNumerico <= 0)
        codigoNumerico = int(QRandomGenerator::global()->bounded(0, 99999999));
    const bool naNumeracao = form.CodigoNumericoNaNumeracao && !previa && !NumeradoNFCe(doc);
    if (!naNumeracao && doc.CodigoNumericoGravado != QString::number(codigoNumerico))
        ExecutaSql("update " + doc.Tabela + " set cnf=" + ColocarAspas(QString::number(codigoNumerico)) +
                       " where recno=" + ColocarAspas(QString::number(doc.Recno)),
                   &rede);
    nota.Ide.cNF = codigoNumerico;
    nota.Ide.verProc = Std(VersaoSistema);
    nota.Ide.serie = std::max(1, doc.Serie.trimmed().toInt());
    const QString situacao = celula(1).trimmed().toLower();
    const bool emitida = situacao == "autorizado" || situacao == "nfceoffline";
    if (previa || emitida) {
        nota.Ide.dEmi = DataHoraDe(LerDataHora(doc.DataHoraEmissao));
    } else {
        // Dated once the rest is built (MontarNFCe), by the moment asked here.
        momento.pedir(rede);
    }
    nota.Ide.dSaiEnt = DataHoraDe(LerDataHora(doc.DataSaida));
    nota.Ide.cUF = QString::number(p.CodigoCidadeEmitente).left(2).toInt();
    nota.Ide.cMunFG = p.CodigoCidadeEmitente;
    const bool entrada = QStringLiteral("CP,DV,EI,CC").contains(doc.Numero.left(2)) && doc.Numero.size() >= 2;
    nota.Ide.tpNF = entrada ? tnEntrada : tnSaida;
    nota.Ide.tpImp = tiNFCe;
    nota.Ide.indFinal = cfConsumidorFinal;
    nota.Ide.indPres = pcPresencial;
    nota.Transp.modFrete = mfSemFrete;

    // Contingency: the reason and the moment it began go with every note issued out of the normal
    // form; the emission type itself is the send's. An NF-e tells a missing reason in red.
    if (p.FormaEmissaoNFCe != 0) {
        if (p.MotivoContingencia.trimmed().isEmpty())
            return RecusaMontarNFCe(
                ", para contingência é necessário preencher o motivo, data e hora que entrou "
                "em contingência. Operação abortada!",
                form.RegrasNFe);
        nota.Ide.dhCont = DataHoraDe(LerDataHora(p.DataHoraContingencia));
        nota.Ide.xJust = Std(p.MotivoContingencia);
    }

    // The parties allowed to download the XML: one is required unless the sale is issued at its end.
    for (const QString& leitor : p.LeitoresXml)
        if (!leitor.trimmed().isEmpty())
            nota.autXML.New().CNPJCPF = Std(leitor.trimmed());
    if (nota.autXML.Count() == 0 && !ConfigLocalAtiva("emitirnfcefinalvenda")) {
        MostrarMensagem(form.TextosVenda ? "Deve ser identificado por CNPJ ou CPF uma entidade que poderá "
                                           "realizar o download do XML!"
                                         : "Deve ser identificado por CPF uma entidade que poderá realizar o "
                                           "download do XML!",
                        "Atenção!", "OK");
        if (form.SemLeitoresXml)
            form.SemLeitoresXml();
        return false;
    }

    // A movement its reading found without references has none to read.
    const QList<ReferenciaNFCe> semReferencias;
    const QList<ReferenciaNFCe>* referencias = form.Referencias;
    if (!referencias && form.Preparo && form.Preparo->Referencias == 0)
        referencias = &semReferencias;
    if (!ReferenciarDocumentosNFCe(doc.Empresa, doc.Numero, nota, referencias))
        return false;

    // Issuer.
    nota.Emit.CNPJCPF = Cnpj(p.CnpjEmitente);
    nota.Emit.IE = p.IeEmitente.contains("ISENTO") ? "ISENTO" : Digitos(p.IeEmitente);
    nota.Emit.xNome = Std(p.RazaoSocialEmitente);
    nota.Emit.xFant = Std(p.FantasiaEmitente);
    nota.Emit.EnderEmit.fone = Std(p.TelefoneEmitente);
    nota.Emit.EnderEmit.CEP = SomenteNumeros(p.CepEmitente).toInt();
    nota.Emit.EnderEmit.xLgr = Std(p.EnderecoEmitente);
    nota.Emit.EnderEmit.nro = Std(p.NumeroEmitente);
    nota.Emit.EnderEmit.xCpl = Std(p.ComplementoEmitente);
    nota.Emit.EnderEmit.xBairro = Std(p.BairroEmitente);
    nota.Emit.EnderEmit.cMun = p.CodigoCidadeEmitente;
    nota.Emit.EnderEmit.xMun = Std(p.CidadeEmitente);
    nota.Emit.EnderEmit.UF = Std(p.UfEmitente);
    nota.Emit.CNAE = Std(opcoes.Cnae);
    nota.Emit.IM = Std(opcoes.InscricaoMunicipal);
    const int crt = CodigoCrtNFCe(p.Crt);
    nota.Emit.CRT = crt == 1 ? crtSimplesNacional : crt == 2 ? crtSimplesExcessoReceita : crtRegimeNormal;

    // Recipient: a consumer, never a taxpayer in an NFC-e.
    nota.Dest.CNPJCPF =
        !Cnpj(p.CnpjDestinatario).empty() ? Cnpj(p.CnpjDestinatario) : Cnpj(p.CpfDestinatario);
    nota.Dest.indIEDest = inNaoContribuinte;
    nota.Dest.xNome = Std(p.NomeDestinatario);
    nota.Dest.email = Std(p.EmailDestinatario);
    nota.Dest.EnderDest.CEP = SomenteNumeros(p.CepDestinatario).toInt();
    nota.Dest.EnderDest.xLgr = Std(p.EnderecoDestinatario);
    nota.Dest.EnderDest.nro = Std(p.NumeroDestinatario);
    nota.Dest.EnderDest.xBairro = Std(p.BairroDestinatario);
    nota.Dest.EnderDest.cMun = p.CodigoCidadeDestinatario;
    nota.Dest.EnderDest.xMun = Std(p.CidadeDestinatario);
    nota.Dest.EnderDest.UF = Std(p.UfDestinatario);
    nota.Dest.EnderDest.fone = Std(p.TelefoneDestinatario);
    const QString codigoPais =
        p.PaisDestinatario.trimmed().isEmpty()
            ? QString()
            : PrimeiroCampoSql("select codigo from pais where pais=" + ColocarAspas(p.PaisDestinatario),
                               &rede)
                  .trimmed();
    nota.Dest.EnderDest.xPais = codigoPais.isEmpty() ? "BRASIL" : Std(p.PaisDestinatario);
    nota.Dest.EnderDest.cPais = codigoPais.isEmpty() ? 1058 : codigoPais.toInt();

    // The typed freight is shared evenly by the items, to the cent as the note writes it: the last
    // item takes what the cents leave, so the items' freights add up to the note's.
    std::vector<double> partesFrete;
    const double freteDigitado = TextoParaValor(doc.FreteValor);
    if (!doc.FreteSomenteLeitura && freteDigitado > 0) {
        const int linhas =
            PrimeiroCampoSql("select count(*) from " + doc.Tabela + "det where numero=" + numero +
                                 " and empresa=" + empresa + " and tipo<>'R'",
                             &rede)
                .toInt();
        partesFrete = PartesIguaisNoCentavo(freteDigitado, linhas);
    }

    if (doc.Cfop.trimmed().startsWith('7')) {
        nota.exporta.UFSaidaPais = Std(form.ExportarUF);
        nota.exporta.xLocExporta = Std(form.ExportarLocalEmbarque);
    }

    // Items.
    if (form.Progresso)
        form.Progresso(QStringLiteral("Adicionando itens da nota..."));
    NotaImpostosNFCe impostos = LerNotaImpostosNFCe(doc, opcoes, form.Preparo);
    impostos.Ibpt = form.Ibpt;
    impostos.ServicoPeloIss = form.ServicoPeloIss;
    impostos.RetidoNaSubstituicao = form.RetidoNaSubstituicao;
    impostos.RegrasNFe = form.RegrasNFe;
    impostos.PerguntarSemIbpt = !EdicaoDoCaixaNFCe() && !ConfigLocalAtiva("emitirnfcefinalvenda") &&
                                !form.PainelContingencia && !form.SemPerguntaIbpt;
    const bool importacao = QStringList{"CP", "CC", "EI"}.contains(doc.Numero.left(2)) && impostos.Exterior();
    const double descontoTotal = impostos.DescontoTotal;
    const QString ordem = OrdemItensNFCe(doc);
    // The items by the columns the build reads (every column, `*`, when it must read them all).
    const auto lerItens = [&](Dataset& itens, const QString& colunas) {
        return AbrirSql(itens, &rede,
                        "select " + colunas + " from " + doc.Tabela + "det where numero=" + numero +
                            " and empresa=" + empresa + " and tipo<>'R' order by " + ordem + ",recno");
    };
    // The items the preparation read a moment before, else read here. A list the server refuses (a
    // table not structured yet, inside a unit of work): every column.
    const bool itensDoPreparo = form.Preparo && form.Preparo->Itens && form.Preparo->Produtos;
    Dataset lidosAqui;
    std::optional<DatasetOverRows> doPreparo;
    if (itensDoPreparo)
        doPreparo.emplace(*form.Preparo->Itens);
    Dataset& itens = doPreparo ? doPreparo->dataset : lidosAqui;
    bool todasColunas = false;
    if (!itensDoPreparo && (todasColunas = !lerItens(itens, ListaColunasItemLidasNFCe())))
        lerItens(itens, QStringLiteral("*"));
    // The items' total, where the reading before left it to the items just read: summed in the
    // order the rows were entered, as the server sums them.
    if (form.Preparo && form.Preparo->TotalDosItens)
        impostos.TotalItens = TotalDosItensNFCe(itens);
    // The header's discount is the note's: each item carries its share of it, by value as the
    // header's freight, so the items' discounts add up to the note's.
    QHash<QString, double> partesDesconto;
    if (descontoTotal > 0) {
        std::vector<std::pair<QString, double>> valores;
        const Field* recno = itens.findField(QStringLiteral("recno"));
        const Field* total = itens.findField(QStringLiteral("total"));
        for (int linha = 0; recno && total && linha < itens.recordCount(); ++linha)
            valores.emplace_back(itens.rawAt(linha, recno->index()).value_or(QString()).trimmed(),
                                 ValorColunaNFCe(itens.rawAt(linha, total->index()).value_or(QString())));
        partesDesconto = PartesPeloValorItens(valores, descontoTotal);
    }
    const bool codigoFornecedor = opcoes.CodigoFornecedor;
    const bool comSeriais = opcoes.Seriais;
    // The items' products, read once for the whole note by the codes of the items just read (or
    // with them).
    const QString numericas = form.ItensImposto ? ColunaProdutoImpostoNFCe : QString();
    const ProdutosMovimentoNFCe produtos = [&] {
        if (itensDoPreparo)
            return ProdutosMovimentoNFCe(*form.Preparo->Produtos, ColunasProdutoMontagemNFCe, numericas);
        QStringList codigos;
        if (const Field* codigo = itens.findField(QStringLiteral("codigo")))
            for (int linha = 0; linha < itens.recordCount(); ++linha)
                if (const std::optional<QString> c = itens.rawAt(linha, codigo->index()))
                    codigos << *c;
        return ProdutosMovimentoNFCe(rede, ColunasProdutoMontagemNFCe, codigos, doc.Empresa, numericas);
    }();
    // The current item's columns, their places found once for the whole note.
    ColunasItemNFCe colunas(itens, !todasColunas);
    const auto lerCamposImposto = [&form, &colunas] {
        return form.ItensImposto
                   ? CamposItemImpostoDe([&colunas](const char* nome) { return colunas.campo(nome); })
                   : CamposItemImposto{};
    };
    CamposItemImposto camposImposto;
    // The purchase serials whose bar code is one of the items' supplier codes, read once for the
    // whole note and only when some item has such a code: a note of a hundred coded items asked
    // the server a hundred times.
    std::optional<QSet<QString>> seriais;
    const auto seriaisDasBarras = [&]() -> const QSet<QString>& {
        if (!seriais) {
            seriais.emplace();
            const ResultSet r =
                rede.query("select codigo,codigobarra from seriecp where codigobarra in (select "
                           "trim(codigofornecedor) from " +
                           doc.Tabela + "det where numero=" + numero + " and empresa=" + empresa +
                           " and tipo<>'R' and codigofornecedor<>'')" +
                           (doc.Empresa.isEmpty() ? QString() : " and empresa=" + empresa));
            for (const auto& linha : r.rows)
                seriais->insert(ChaveSerialNFCe(linha[0].value_or(QString()), linha[1].value_or(QString())));
        }
        return *seriais;
    };
    int sequencia = 0, adicao = 0;
    // One item, the current record of `itens`: false stops the note.
    const auto item = [&]() -> bool {
        const auto campo = [&](const char* nome) { return colunas.texto(nome); };
        const auto valor = [&](const char* nome) {
            const Field* f = colunas.campo(nome);
            return f ? f->asFloat() : itens.fieldByName(QString::fromLatin1(nome)).asFloat();
        };
        const QString codigo = campo("codigo");
        if (form.ItensImposto && ItemEntraNoImpostoNotaFiscal(campo("tipo"))) {
            // With its product as the computation joins it: the company's row of the code.
            ItemImposto i = ItemImpostoDaLinha(camposImposto);
            const QHash<QString, QString>* doEstoque = produtos.produto(codigo);
            i.temProduto = doEstoque != nullptr;
            i.baseFixa = produtos.valor(codigo, QStringLiteral("basecalculoicmsfixa"));
            i.tipoProduto = doEstoque ? doEstoque->value(QStringLiteral("tipoproduto")) : QString();
            form.ItensImposto->push_back(std::move(i));
        }
        const double vlDesconto = valor("vldesconto");
        if (descontoTotal > 0 && vlDesconto > 0)
            return RecusaMontarNFCe(
                ", quando houver desconto ele deve ser informado no item ou no total da nota nao "
                "pode ser lançado nas 2 situações. Operação abortada!",
                form.TextosNFe);
        if (campo("natureza").trimmed().isEmpty() && opcoes.CfopObrigatorio)
            return RecusaMontarNFCe(
                form.TextosNFe
                    ? ", informe CFOP do ítem (" + campo("descricao") +
                          ") ou configure a opção (Obrigatório preenchimento do CFOP dos itens nas "
                          "movimentações pertinentes). Operação abortada!"
                : form.TextosVenda
                    ? ", informe CFOP do item \"" + campo("descricao") +
                          "\" ou configure a opção \"Obrigatório preenchimento do CFOP dos itens nas "
                          "movimentações pertinentes\". Operação abortada!"
                    : ", informe CFOP do item " + ColocarAspas(campo("descricao")) +
                          " ou configure a opção \"Obrigatório preenchimento do CFOP dos itens nas "
                          "movimentações pertinentes. Operação abortada!",
                form.TextosNFe);

        TDetCollectionItem& det = nota.Det.New();
        TProd& prod = det.Prod;
        prod.nItem = ++sequencia;
        prod.cProd = Std(codigo);
        const QString cfop =
            SomenteNumeros(!campo("natureza").trimmed().isEmpty() ? campo("natureza") : doc.Cfop);
        prod.CFOP = Std(cfop.trimmed());
        if (CfopCombustivelNFCe(cfop.toInt()))
            CombustivelNFCe(doc, codigo, prod, somas);

        // The supplier's code is the GTIN only when it is one: 8 digits or more, digits alone, not
        // a serial of the product, and the shop sends it.
        const QString gtin = campo("codigofornecedor").trimmed();
        const bool ehSerial = !gtin.isEmpty() && seriaisDasBarras().contains(ChaveSerialNFCe(codigo, gtin));
        const bool ehGtin = codigoFornecedor && !ehSerial && gtin.size() >= 8 && SomenteNumeros(gtin) == gtin;
        prod.cEAN = prod.cEANTrib = ehGtin ? Std(gtin) : std::string("SEM GTIN");

        const DescricaoNFCe descricao = DescricaoItemNFCe(doc, form, colunas, comSeriais);
        // The lot goes after the description, within the 120 characters the field takes.
        prod.xProd = Std((descricao.xProd + LoteItemNFCe(doc, campo("lote"), codigo)).left(120));
        det.infAdProd = Std(descricao.infAdProd);
        if (form.NumeroPedido)
            prod.xPed = Std(pedido.trimmed());
        if (vlDesconto > 0)
            prod.vDesc = Quatro(vlDesconto);
        else if (const double parte = partesDesconto.value(campo("recno").trimmed()); parte > 0)
            prod.vDesc = Quatro(parte);
        prod.qCom = prod.qTrib = Quatro(valor("qtde"));
        prod.uCom = prod.uTrib = Std(campo("unidade"));
        prod.vUnCom = prod.vUnTrib = Quatro(valor("PrecoVenda"));
        const double acrescimo = valor("vlacrescimo");
        prod.vProd = Quatro(valor("total") + vlDesconto - (acrescimo > 0 ? acrescimo : 0));
        // The header's surcharge is among the note's other expenses: each item carries its share
        // (the one its bases take), so the items' other expenses add up to the note's.
        const double parteAcrescimo = impostos.AcrescimoTotal > 0
                                          ? impostos.PartesCabecalho.value(campo("recno").trimmed()).acrescimo
                                          : 0;
        if (acrescimo > 0 || parteAcrescimo > 0)
            prod.vOutro = Quatro((acrescimo > 0 ? acrescimo : 0) + parteAcrescimo);
        somas.AcrescimoCabecalhoItens += parteAcrescimo;
        prod.indTot = itSomaTotalNFe;
        if (doc.FreteSomenteLeitura) {
            if (valor("valorfrete") > 0)
                prod.vFrete = Quatro(valor("valorfrete"));
        } else if (freteDigitado > 0) {
            const double parte =
                std::size_t(prod.nItem) <= partesFrete.size() ? partesFrete[std::size_t(prod.nItem) - 1] : 0;
            if (parte > 0)
                prod.vFrete = Quatro(parte);
        } else if (impostos.BaseComFrete && impostos.FreteVenda > 0) {
            // The sale's freight goes into the note's freight with the base-with-freight option:
            // each item carries the share its bases took, so the items' freights add up to it.
            const double parte = impostos.PartesCabecalho.value(campo("recno").trimmed()).frete;
            if (parte > 0)
                prod.vFrete = Quatro(parte);
        }

        ProdutoImpostoNFCe produto;
        const QHash<QString, QString>* registro = produtos.produto(codigo);
        if (registro) {
            const QString ncm = SomenteNumeros(registro->value(QStringLiteral("ncm"))).trimmed();
            produto.Existe = true;
            produto.Ncm = ncm;
            produto.CodigoServico = registro->value(QStringLiteral("codigoservico"));
            produto.CodigoCnae = registro->value(QStringLiteral("codigocnae"));
            prod.NCM = Std(ncm);
            if (!registro->value(QStringLiteral("cest")).trimmed().isEmpty())
                prod.CEST = Digitos(registro->value(QStringLiteral("cest")));
            if (!registro->value(QStringLiteral("cbenef")).trimmed().isEmpty())
                prod.cBenef = Std(registro->value(QStringLiteral("cbenef")).trimmed());
            const QString tipo = registro->value(QStringLiteral("tipoproduto"));
            produto.Servico = tipo == "Serviço" || tipo == "Locação";
            // The NF-e checks the size itself, after its question for goods the approximate-tax
            // table lacks.
            if (!form.TextosNFe && !produto.Servico && ncm.size() != 2 && ncm.size() != 8 && ncm.size() != 9)
                return RecusaMontarNFCe(
                    ", Verifique o item de código interno [" + codigo +
                    "] ele está com o tamanho do código NCM diferente do permitido(2 ou 8)" +
                    NcmForaDoTamanho);
        }

        // The import declaration of goods bought abroad, one addition per item.
        if (importacao) {
            TDICollectionItem& di = prod.DI.New();
            di.nDI = Std(form.DeclaracaoNumero);
            di.dDI = DataHoraDe(LerDataHora(form.DeclaracaoData));
            di.xLocDesemb = Std(form.DeclaracaoLocal);
            di.UFDesemb = Std(form.DeclaracaoUF);
            di.dDesemb = DataHoraDe(LerDataHora(form.DeclaracaoDataDesembaraco));
            di.cExportador = Std(form.DeclaracaoExportador);
            TAdiCollectionItem& adi = di.adi.New();
            adi.nAdicao = adi.nSeqAdic = ++adicao;
            const QString fabricante =
                registro ? registro->value(QStringLiteral("codigofabricanteimportacao")).trimmed()
                         : QString();
            adi.cFabricante = Std(fabricante.isEmpty() ? form.CodigoFabricante : fabricante);
            adi.vDescDI = Quatro(vlDesconto);
        }
        if (form.VendaVeiculos)
            prod.veicProd = TveicProd{};

        if (campo("sittrib").trimmed().isEmpty())
            return RecusaMontarNFCe(QStringLiteral(", Verifique o ") + (form.TextosNFe ? "item" : "ítem") +
                                        " de código interno [" + codigo +
                                        "] ele está sem o código tributário! Operação abortada!",
                                    form.TextosNFe);
        somas.ParteFreteImportacao = -1;
        if (!ImpostosItemNFCe(impostos, colunas, produto, det, somas))
            return false;
        // A foreign item of the alternative import computation carries the share of the sale's
        // freight its base took, in place of the typed freight's even share: each item its own, so
        // the items' freights add up to the note's (the sale's).
        if (!doc.FreteSomenteLeitura && freteDigitado > 0 && somas.ParteFreteImportacao >= 0)
            prod.vFrete =
                somas.ParteFreteImportacao > 0 ? Quatro(somas.ParteFreteImportacao) : nfe::Decimal();
        if (campo("useraltbasereg").trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
            somas.IcmsDigitadoItens = true;
        if (form.ItemAdicional && !form.ItemAdicional(colunas, produto, det, somas))
            return false;
        return true;
    };
    // A column asked that the list left out: what the items did is put back, and they are built
    // again from every column, once.
    const size_t itensAntes = nota.Det.Count();
    const SomasItensNFCe somasAntes = somas;
    const size_t impostoAntes = form.ItensImposto ? form.ItensImposto->size() : 0;
    try {
        camposImposto = lerCamposImposto();
        for (itens.first(); !itens.eof(); itens.next())
            if (!item())
                return false;
    } catch (const ColunaItemForaDaLeituraNFCe&) {
        ++ReleiturasItens;
        while (nota.Det.Count() > itensAntes)
            nota.Det.Delete(nota.Det.Count() - 1);
        somas = somasAntes;
        if (form.ItensImposto)
            form.ItensImposto->erase(form.ItensImposto->begin() + std::ptrdiff_t(impostoAntes),
                                     form.ItensImposto->end());
        sequencia = adicao = 0;
        lerItens(itens, QStringLiteral("*"));
        colunas = ColunasItemNFCe(itens);
        camposImposto = lerCamposImposto();
        for (itens.first(); !itens.eof(); itens.next())
            if (!item())
                return false;
    }
    // The sums the model's items give, beside those the tax step kept.
    const SomasItensNFCe modelo = SomarItensNFCe(nota);
    somas.Produtos = modelo.Produtos;
    somas.Descontos = modelo.Descontos;
    // The items' own surcharges: the header's, which they carry too, the closing adds itself.
    somas.Acrescimos = modelo.Acrescimos - somas.AcrescimoCabecalhoItens;
    somas.Servicos = modelo.Servicos;
    somas.Iss = modelo.Iss;
    somas.Pis = modelo.Pis;
    somas.Cofins = modelo.Cofins;
    somas.ImpostoImportacao = modelo.ImpostoImportacao;
    somas.Aduaneiras = modelo.Aduaneiras;
    return true;
}

} // namespace

bool MontarNFCe(const DocumentoNFCe& doc, const FormularioMontagemNFCe& form, nfe::TNFe& nota, bool previa,
                SomasItensNFCe& somas)
{
    MomentoPedidoNFCe momento;
    const bool montada = MontarNFCePedindoMomento(doc, form, nota, previa, somas, momento);
    // A new note is dated by the server's moment asked for it, built or refused.
    if (momento.Lido) {
        RedeMontarNFCe().settle();
        nota.Ide.dEmi = DataHoraDe(*momento.Lido);
    }
    return montada;
}
