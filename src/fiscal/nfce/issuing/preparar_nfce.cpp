#include "fiscal/nfce/issuing/preparar_nfce.h"

#include "core/business/codigos_endereco.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/responsavel_tecnico.h"
#include "core/services/mensagem.h"
#include "core/session/agora_servidor.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/totais_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

namespace {

Connection& RedeNFCe()
{
    return QvDbGlobal().Rede;
}

// Letters, digits and " @.-_" kept, accents removed, anything else a blank.
QString Limpo(const QString& texto)
{
    QString s = TirarAcentos(texto);
    for (QChar& c : s)
        if (!c.isLetterOrNumber() && !QStringLiteral(" @.-_").contains(c))
            c = QLatin1Char(' ');
    return s.trimmed();
}

QString Campo(Dataset& ds, const char* nome)
{
    return TextoCampo(ds, QString::fromLatin1(nome));
}

bool Abrir(Dataset& ds, const QString& sql)
{
    return AbrirSql(ds, &RedeNFCe(), sql) && !ds.isEmpty();
}

int CodigoCidade(const QString& uf, const QString& cidade)
{
    QString codigo;
    CodigoIbgeCidade(uf, cidade, codigo);
    return codigo.toInt();
}

// A row's column by name, as text (empty when null or missing).
using CampoLinhaNFCe = std::function<QString(const char*)>;

void DestinatarioDoCadastro(ContextoNFCe& ctx, const CampoLinhaNFCe& campo, bool fornecedor)
{
    ctx.ChaveDestinatario = ChaveDestinatarioNFCe(campo("fantasia").trimmed());
    ctx.NomeDestinatario = Limpo(campo("nome"));
    ctx.FantasiaDestinatario = Limpo(campo("fantasia"));
    ctx.CnpjDestinatario = campo("cgc");
    ctx.CpfDestinatario = campo("cpf");
    ctx.CepDestinatario = campo("cep");
    ctx.UfDestinatario = campo("uf");
    ctx.EmailDestinatario = campo("email");
    ctx.AtividadeDestinatario = campo("atividade");
    ctx.EnderecoDestinatario = Limpo(campo("endereco"));
    ctx.NumeroDestinatario = Limpo(campo("numero"));
    ctx.BairroDestinatario = Limpo(campo("bairro"));
    ctx.CidadeDestinatario = Limpo(campo("cidade"));
    ctx.TelefoneDestinatario = Limpo(campo("fonecomercial"));
    ctx.IeDestinatario = Limpo(campo("InscricaoEstadual"));
    // A consumer of the shop's own city is the usual recipient: the issuer's code is that city's.
    const bool cidadeEmitente = ctx.CodigoCidadeEmitente != 0 && ctx.UfDestinatario == ctx.UfEmitente &&
                                ctx.CidadeDestinatario == ctx.CidadeEmitente;
    ctx.CodigoCidadeDestinatario =
        cidadeEmitente ? ctx.CodigoCidadeEmitente : CodigoCidade(ctx.UfDestinatario, ctx.CidadeDestinatario);
    ctx.PaisDestinatario = fornecedor ? Limpo(campo("pais")).toUpper() : Limpo(campo("pais"));
}

void EmitenteDaLinha(ContextoNFCe& ctx, const CampoLinhaNFCe& campo,
                     const std::optional<QString>& codigoCidade = {})
{
    ctx.IdEmpresa = campo("recno").toInt();
    const QString cnpjContador = CnpjSemMascara(campo("SpedContadorCnpj"));
    ctx.LeitoresXml = {!cnpjContador.isEmpty() ? cnpjContador : SomenteNumeros(campo("SpedContadorCpf"))};
    ctx.CnpjEmitente = campo("cnpj");
    const QString ie = campo("InscricaoEstadual");
    ctx.IeEmitente =
        ie.contains("ISENTO", Qt::CaseInsensitive) ? QStringLiteral("ISENTO") : SomenteNumeros(ie);
    ctx.RazaoSocialEmitente = Limpo(campo("RazaoSocial"));
    ctx.FantasiaEmitente = Limpo(campo("fantasia"));
    ctx.CidadeEmitente = Limpo(campo("Cidade"));
    ctx.EnderecoEmitente = Limpo(campo("Endereco"));
    ctx.NumeroEmitente = Limpo(campo("Numero"));
    ctx.ComplementoEmitente = Limpo(campo("Complemento"));
    ctx.BairroEmitente = Limpo(campo("Bairro"));
    ctx.UfEmitente = campo("SiglaEstado");
    ctx.CepEmitente = campo("Cep");
    ctx.TelefoneEmitente = campo("Telefone");
    // The city's code as the reading brought it, where it is the lookup's: a state's code the list
    // knows, a name the cleaning leaves as it is.
    const bool lido =
        codigoCidade && !CodigoIbgeEstado(ctx.UfEmitente).isEmpty() && ctx.CidadeEmitente == campo("Cidade");
    ctx.CodigoCidadeEmitente =
        lido ? codigoCidade->toInt() : CodigoCidade(ctx.UfEmitente, ctx.CidadeEmitente);
}

// The columns the issuer and the recipient take of their rows.
constexpr const char* ColunasEmitente[] = {
    "recno",       "SpedContadorCnpj", "SpedContadorCpf", "cnpj",     "InscricaoEstadual",
    "RazaoSocial", "fantasia",         "Cidade",          "Endereco", "Numero",
    "Complemento", "Bairro",           "SiglaEstado",     "Cep",      "Telefone"};
constexpr const char* ColunasDestinatario[] = {"fantasia",      "nome",
                                               "cgc",           "cpf",
                                               "cep",           "uf",
                                               "email",         "atividade",
                                               "endereco",      "numero",
                                               "bairro",        "cidade",
                                               "fonecomercial", "InscricaoEstadual",
                                               "pais"};

// The aliases of the reading that carries the parties beside the movement's header.
const QString PrefixoEmitente = QStringLiteral("pemit_"), PrefixoOpcoes = QStringLiteral("popc_"),
              PrefixoFiscal = QStringLiteral("pfisc_"), PrefixoDestinatario = QStringLiteral("pdest_");

// The columns of a row joined as `tabela`, each named `prefixo` + its name in lower case.
QString Apelidadas(const char* const* nomes, std::size_t quantos, const QString& tabela,
                   const QString& prefixo)
{
    QStringList colunas;
    for (std::size_t i = 0; i < quantos; ++i)
        colunas << tabela + "." + QString::fromLatin1(nomes[i]) + " " + prefixo +
                       QString::fromLatin1(nomes[i]).toLower();
    return colunas.join(',');
}

CampoLinhaNFCe CampoComPrefixo(Dataset& ds, const QString& prefixo)
{
    return [&ds, prefixo](const char* nome) { return TextoCampo(ds, prefixo + QString::fromLatin1(nome)); };
}

} // namespace

void CpfConsumidorNFCe(ContextoNFCe& ctx, const QString& tabela, const QString& empresa,
                       const QString& numero, const VendaCaixaNFCe& venda, const QStringList& edicoes)
{
    if (!edicoes.contains(EstadoVariaveis().SistemaAtivo.trimmed(), Qt::CaseInsensitive))
        return;
    Dataset balcao;
    QString cpfBalcao, clienteBalcao;
    if (venda.registroDoCaixa &&
        AbrirSql(balcao, &QvDbGlobal().Local,
                 "select cpf,cliente from cfbalcao" + CodigoMaquina + " limit 1") &&
        !balcao.isEmpty()) {
        cpfBalcao = Campo(balcao, "cpf").trimmed();
        clienteBalcao = Campo(balcao, "cliente").trimmed();
    }
    const QString digitado = venda.cpfDigitado.trimmed();
    if (digitado.isEmpty() && cpfBalcao.isEmpty())
        return;
    ctx.CpfDestinatario = !digitado.isEmpty() ? digitado : cpfBalcao;
    ctx.CnpjDestinatario.clear();
    const auto primeiro = [](const QStringList& l) {
        for (const QString& s : l)
            if (!s.trimmed().isEmpty())
                return s.trimmed();
        return QString();
    };
    ctx.NomeDestinatario = primeiro({venda.cliente, clienteBalcao, ctx.NomeDestinatario});
    ctx.FantasiaDestinatario = primeiro({venda.cliente, clienteBalcao, ctx.FantasiaDestinatario});
    if (!ctx.CpfDestinatario.trimmed().isEmpty())
        ExecutaSql("update " + tabela +
                       " set destinatario=" + ColocarAspas(CnpjSemMascara(ctx.CpfDestinatario)) +
                       " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa),
                   &RedeNFCe());
}

bool DestinatarioNFCe(ContextoNFCe& ctx, const QString& fantasia, bool fornecedor)
{
    Dataset d;
    if (!Abrir(d, QString(fornecedor ? "select * from fornec" : "select * from cliente") +
                      " where fantasia=" + ColocarAspas(fantasia)))
        return false;
    DestinatarioDoCadastro(
        ctx, [&d](const char* nome) { return Campo(d, nome); }, fornecedor);
    return true;
}

void LerEmitenteNFCe(ContextoNFCe& ctx, const QString& empresa)
{
    Dataset emp;
    if (!Abrir(emp, "select * from empresa where descricao=" + ColocarAspas(empresa)))
        return;
    EmitenteDaLinha(ctx, [&emp](const char* nome) { return Campo(emp, nome); });
}

JuncaoPartesNFCe LeituraPartesNFCe(const QString& empresa, const QString& destinatario, bool fornecedor,
                                   int idEmpresaSemLinha)
{
    // Each row by its first, as the server gives it by its index: the company's and the recipient's
    // rows are joined as they are, the settings' of the company's first row (or of the company the
    // context names) by their index too, the lowest id first (the reading takes its first row).
    JuncaoPartesNFCe j;
    static const QString colunas =
        ",if(emit.recno is null,null,1) " + PrefixoEmitente + "achado," +
        Apelidadas(ColunasEmitente, std::size(ColunasEmitente), "emit", PrefixoEmitente) + "," +
        Apelidadas(ColunasOpcoesEmpresaNFCe, std::size(ColunasOpcoesEmpresaNFCe), "emit", PrefixoOpcoes) +
        "," + ColunasConfigFiscalNFCe(PrefixoFiscal, "fisc") + ",if(dest.recno is null,null,1) " +
        PrefixoDestinatario + "achado," +
        Apelidadas(ColunasDestinatario, std::size(ColunasDestinatario), "dest", PrefixoDestinatario);
    j.Colunas = colunas;
    j.Juncoes = " left join empresa emit on emit.descricao=" + ColocarAspas(empresa) +
                " left join configfiscal fisc on fisc.id_empresa=coalesce(emit.recno," +
                QString::number(idEmpresaSemLinha) + ")" +
                (fornecedor ? " left join fornec" : " left join cliente") +
                " dest on dest.fantasia=" + ColocarAspas(destinatario);
    return j;
}

QString ColunaCidadeEmitenteNFCe()
{
    return ",vcid.cidadecodigo " + PrefixoEmitente + "cidadecodigo_lido";
}

QString JuncaoCidadeEmitenteNFCe()
{
    // The same text for every note (the states' codes are fixed): formed once.
    static const QString juncao = JuncaoCodigoIbgeCidade(
        QStringLiteral("vcid"), QStringLiteral("emit.SiglaEstado"), QStringLiteral("emit.Cidade"));
    return juncao;
}

bool EmitenteDaLeituraNFCe(ContextoNFCe& ctx, Dataset& ds, QHash<QString, QString>* opcoes, bool comCidade)
{
    if (ds.isEmpty() || ds.fieldByName(PrefixoEmitente + "achado").isNull())
        return false;
    if (opcoes)
        for (const char* nome : ColunasOpcoesEmpresaNFCe)
            opcoes->insert(QString::fromLatin1(nome).toLower(),
                           TextoCampo(ds, PrefixoOpcoes + QString::fromLatin1(nome).toLower()));
    std::optional<QString> codigoCidade;
    if (comCidade)
        codigoCidade = TextoCampo(ds, PrefixoEmitente + "cidadecodigo_lido");
    EmitenteDaLinha(ctx, CampoComPrefixo(ds, PrefixoEmitente), codigoCidade);
    return true;
}

ConfigFiscal ConfigFiscalDaLeituraNFCe(Dataset& ds, int idEmpresa)
{
    return ConfigFiscalDaLeitura(ds, idEmpresa, PrefixoFiscal);
}

bool DestinatarioDaLeituraNFCe(ContextoNFCe& ctx, Dataset& ds, bool fornecedor)
{
    if (ds.isEmpty() || ds.fieldByName(PrefixoDestinatario + "achado").isNull())
        return false;
    DestinatarioDoCadastro(ctx, CampoComPrefixo(ds, PrefixoDestinatario), fornecedor);
    return true;
}

namespace {

// The items (less the "R" ones) with their product's weights, a product the company holds twice
// once per item by its first row as the server gives them: the joins and the condition.
QString ItensTransporteNFCe(const QString& tabela, const QString& empresa, const QString& numero)
{
    return " from " + tabela + "det d left join estoque e on e.empresa=" + ColocarAspas(empresa) +
           " and e.codigo=d.codigo where d.numero=" + ColocarAspas(numero) +
           " and d.empresa=" + ColocarAspas(empresa) + " and d.tipo<>" + ColocarAspas("R");
}

// The rows as the column of `ColunaItensTransporteNFCe` carries them; none when the count it
// gives does not match (a text the server cut short).
std::optional<std::vector<ItemTransporteNFCe>> ItensDoTexto(const QString& texto)
{
    const qsizetype barra = texto.indexOf('|');
    if (barra < 0)
        return std::nullopt;
    std::vector<ItemTransporteNFCe> itens;
    for (const QString& linha : texto.mid(barra + 1).split(';', Qt::SkipEmptyParts)) {
        const QStringList c = linha.split(',');
        if (c.size() != 5)
            return std::nullopt;
        itens.push_back(
            {c[0], ValorColunaNFCe(c[1]), ValorColunaNFCe(c[3]), ValorColunaNFCe(c[4]), c[2] == "1"});
    }
    if (QString::number(itens.size()) != texto.left(barra))
        return std::nullopt;
    return itens;
}

} // namespace

QString ColunaItensTransporteNFCe(const QString& tabela, const QString& empresa, const QString& numero)
{
    // Each item as "recno,qtde,has product,peso,pesoliquido", in the order the rows come, after
    // their count.
    return "(select concat(count(*),'|',coalesce(group_concat(concat(d.recno,',',coalesce(d.qtde,''),',',"
           "if(e.codigo is null,'0','1'),',',coalesce(e.peso,''),',',coalesce(e.pesoliquido,'')) separator "
           "';'),''))" +
           ItensTransporteNFCe(tabela, empresa, numero) + ")";
}

std::optional<TransporteNFCe> GravarPesosTransporteNFCe(const QString& tabela, const QString& empresa,
                                                        const QString& numero, const QString* itensLidos,
                                                        const TransporteNFCe* linhaLida)
{
    std::optional<std::vector<ItemTransporteNFCe>> itens;
    if (itensLidos)
        itens = ItensDoTexto(*itensLidos);
    return GravarPesosTransporteNFCe(tabela, empresa, numero, itens ? &*itens : nullptr, linhaLida);
}

std::optional<TransporteNFCe> GravarPesosTransporteNFCe(const QString& tabela, const QString& empresa,
                                                        const QString& numero,
                                                        const std::vector<ItemTransporteNFCe>* itensLidos,
                                                        const TransporteNFCe* linhaLida)
{
    std::optional<std::vector<ItemTransporteNFCe>> itens;
    if (itensLidos)
        itens = *itensLidos;
    if (!itens) {
        itens.emplace();
        Dataset ds;
        if (AbrirSql(ds, &RedeNFCe(),
                     "select d.recno,d.qtde,e.codigo,e.peso,e.pesoliquido" +
                         ItensTransporteNFCe(tabela, empresa, numero)))
            for (ds.first(); !ds.eof(); ds.next())
                itens->push_back({ds.field(0).asString(), ds.field(1).asFloat(), ds.field(3).asFloat(),
                                  ds.field(4).asFloat(), !ds.field(2).isNull()});
    }
    double quantidade = 0, bruto = 0, liquido = 0;
    QSet<QString> contados;
    for (const ItemTransporteNFCe& item : *itens) {
        if (contados.contains(item.recno))
            continue;
        contados.insert(item.recno);
        const double q = item.quantidade;
        if (item.temProduto) {
            bruto += q * item.bruto;
            liquido += q * item.liquido;
        } else {
            bruto += q;
        }
        quantidade += q;
    }
    // This machine's row: written only where a figure differs from what it holds (the figures go
    // in as the text the row keeps); a machine without its row has nothing to write.
    const TransporteNFCe lido = linhaLida ? *linhaLida : LerTransporteNFCe();
    const QString qtde = ValorSql(std::trunc(quantidade)), pesoBruto = ValorSql(bruto),
                  pesoLiquido = ValorSql(liquido);
    if (lido.Quantidade == qtde && lido.PesoBruto == pesoBruto && lido.PesoLiquido == pesoLiquido)
        return lido;
    ExecutaSql("update dadosnf" + CodigoMaquina + " set transqtde=" + qtde + ",transpesobruto=" + pesoBruto +
                   ",TransPesoLiquido=" + pesoLiquido,
               &QvDbGlobal().Local);
    return std::nullopt;
}

void LerConfigFiscalNFCe(const QString& empresa)
{
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    Dataset emp;
    // The printers read the logo from this file: a company whose logo was taken away (or a company
    // not found) leaves none of an earlier load behind.
    QFile::remove(CaminhoSistema("LogoNFd" + empresa + ".bmp"));
    // A company not found has no id: the settings read are blank and no later write of the
    // contingency state lands on the row of the company loaded before.
    ctx.IdEmpresa = 0;
    if (Abrir(emp, "SELECT recno,logomarca FROM empresa where descricao=" + ColocarAspas(empresa))) {
        ctx.IdEmpresa = emp.fieldByName("recno").asInteger();
        const QImage logo = QImage::fromData(emp.fieldByName("logomarca").asBytes());
        if (!logo.isNull()) {
            // The shop's logo, created private like every file holding shop data.
            QFile f(CaminhoSistema("LogoNFd" + empresa + ".bmp"));
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                logo.save(&f, "BMP");
        }
    }
    const ConfigFiscal c = LerConfigFiscal(ctx.IdEmpresa);
    ctx.Crt = c.crt.isEmpty() ? QStringLiteral("3") : c.crt;
    ctx.AmbienteNFCe = c.nfce.ambiente.toInt();
    ctx.TipoDanfeNFCe = c.nfce.tipoDanfe.toInt();
    ctx.FormaEmissaoNFCe = c.nfce.formaEmissao.toInt();
    ctx.MotivoContingencia = c.nfce.motivoContingencia;
    ctx.DataHoraContingencia = c.nfce.dataHoraContingencia;
}

bool GravarConfigFiscalNFCe(int idEmpresa, const QString& colunaDada, const QString& valor)
{
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    const QString coluna = colunaDada.trimmed().toLower();
    if (coluna == "crt")
        ctx.Crt = valor;
    else if (coluna == "nfceambiente")
        ctx.AmbienteNFCe = valor.toInt();
    else if (coluna == "nfcemotivocontingencia")
        ctx.MotivoContingencia = valor;
    else if (coluna == "nfcedatahoracontingencia")
        ctx.DataHoraContingencia = valor;
    else if (coluna == "nfcetipodanfe")
        ctx.TipoDanfeNFCe = valor.toInt();
    else if (coluna == "nfceformaemissao")
        ctx.FormaEmissaoNFCe = valor.toInt();
    else
        return false;
    const QString literal = coluna == "nfcedatahoracontingencia" ? DataHoraSql(valor) : ColocarAspas(valor);
    return ExecutaSql("update configfiscal set " + coluna + "=" + literal +
                          " where id_empresa=" + ColocarAspas(QString::number(idEmpresa)),
                      &RedeNFCe());
}

void PrepararComponenteNFCe(const QString& empresa, const QString& numero, const VendaCaixaNFCe& venda,
                            bool pesosTransporte)
{
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();
    ctx.VersaoLayout = QStringLiteral("4.00");
    ctx.Empresa = empresa;
    // The same table the movement was loaded from (a "DAV" quote is a row of `os`).
    const QString tabela = TabelaDocumentoNFCe(numero);
    const QString onde = " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);

    LerEmitenteNFCe(ctx, empresa);
    Dataset emp;
    Abrir(emp, "select NfceToken,NfceCSC,NfceQrcode from empresa where descricao=" + ColocarAspas(empresa));

    // The movement's recipient document first: the recipient below falls back on it.
    Dataset mov;
    const bool temMovimento = Abrir(mov, "select * from " + tabela + onde);
    if (temMovimento)
        ctx.DocumentoDestinatario = Campo(mov, "destinatario");

    static const QStringList deFornecedor{"FR", "DF", "CP", "EI", "CC"};
    static const QStringList edicoes{"Mercado", "Pet",     "Frente de Caixa", "Zefra",
                                     "Otica",   "Oficina", "Dezoviv",         "Tarvel"};
    if (deFornecedor.contains(numero.left(2))) {
        const QString nome =
            !ctx.FantasiaDestinatario.isEmpty() ? ctx.FantasiaDestinatario : Campo(mov, "cliente");
        if (!DestinatarioNFCe(ctx, nome, true))
            CpfConsumidorNFCe(ctx, tabela, empresa, numero, venda, edicoes);
    } else {
        if (venda.cpfDigitado.trimmed().isEmpty())
            DestinatarioNFCe(ctx, venda.cliente, false);
        CpfConsumidorNFCe(ctx, tabela, empresa, numero, venda, edicoes);
    }
    if (!ctx.DocumentoDestinatario.trimmed().isEmpty() && ctx.CpfDestinatario.trimmed().isEmpty())
        ctx.CpfDestinatario = CnpjSemMascara(ctx.DocumentoDestinatario);

    // Transport: the items' quantity (whole units) and weights into this machine's row.
    if (pesosTransporte)
        GravarPesosTransporteNFCe(tabela, empresa, numero);

    if (temMovimento) {
        ctx.ModeloMovimento = Campo(mov, "modelo");
        const EmissaoMovimentoNFCe emissao = EmissaoDoMovimentoNFCe(Campo(mov, "emissao"));
        ctx.DataEmissao = emissao.data;
        ctx.DataHoraEmissao = emissao.dataHora;
        ctx.InformacoesComplementares.clear();
        if (!Campo(mov, "observacao").isEmpty())
            ctx.InformacoesComplementares << Campo(mov, "observacao");
        // The sale's NFC-e row names its number: the movement follows it.
        const QString nfDanfe =
            PrimeiroCampoSql("select notafiscal from danfe where empresa=" + ColocarAspas(empresa) +
                                 " and numero=" + ColocarAspas(numero) + " and tiponfcnfe='NFC'",
                             &RedeNFCe());
        const QString seis =
            QStringLiteral("%1").arg(SomenteNumeros(nfDanfe).toLongLong(), 6, 10, QChar('0'));
        if (!nfDanfe.trimmed().isEmpty() && Campo(mov, "nf") != seis) {
            ExecutaSql("update " + tabela + " set nf=" + ColocarAspas(seis) + onde, &RedeNFCe());
            Abrir(mov, "select * from " + tabela + onde);
        }
        ctx.AcrescimoTotal = QString::number(mov.fieldByName("acrescimototal").asFloat(), 'f', 2);
        ctx.Importacao = QString::number(mov.fieldByName("importacao").asFloat(), 'f', 2);
        ctx.NumeroNFCe = Campo(mov, "nf");
        const qint64 cnf = Campo(mov, "cNF").toLongLong();
        ctx.CodigoNumerico =
            QString::number(cnf > 0 ? cnf : QRandomGenerator::global()->bounded(qint64(0), qint64(99999999)));
        ctx.NaturezaMovimento = Campo(mov, "natureza");
        ctx.MaquinaMovimento = Campo(mov, "maquina");
        ctx.RecnoMovimento = mov.fieldByName("recno").asInteger();
    }

    LerConfigFiscalNFCe(empresa);

    auto& conf = componente.Configuracoes();
    conf.Geral().setModeloDF(nfe::moNFCe);
    conf.Geral().VersaoDF = nfe::ve400;
    // The schemas the program downloads beside it when they are there whole, else the set it
    // ships with: a shop whose download failed still validates and sends its notes.
    const QString baixados = CaminhoSistema("schemas/ve400");
    conf.Arquivos().setPathSchemas(
        QFileInfo(QDir(baixados).filePath(QStringLiteral("leiauteNFe_v4.00.xsd"))).size() > 0
            ? baixados
            : PastaConjuntoSchemas(QStringLiteral("nfe-PL_010_V1.30")));
    conf.WebServices().Ambiente = ctx.AmbienteNFCe == 0 ? taProducao : taHomologacao;
    // The authority's messages shown as they come when the company's settings ask for it; only
    // where someone is there to read them (the batch and the re-send work unattended).
    conf.WebServices().Visualizar = ctx.EmissaoInterativa && LerConfiguracaoFormNFCe(empresa).Visualizar;
    conf.Geral().FormaEmissao = ctx.FormaEmissao();
    // Issuing driven by code (the contingency menu, the re-send) works in its own folder, so the
    // checkout's files are never cleared under it.
    const QString pasta = CaminhoSistema(ctx.EmissaoInterativa ? "nfe/" : "nfe/autotemp/");
    conf.Arquivos().PathEvento = conf.Arquivos().PathInu = conf.Arquivos().PathNFe = pasta;
    conf.Arquivos().setPathSalvar(pasta);
    conf.WebServices().setUF(ctx.UfEmitente.toUpper());
    // The authorities' certificate chain the shop trusts, put beside the program as the services
    // table is: with it the component trusts only that chain, without it the system's.
    const QString cadeia = CaminhoSistema(QStringLiteral("ZEDiNFeCAs.pem"));
    if (QFile::exists(cadeia))
        conf.WebServices().setArquivoCAs(cadeia);

    const int notas = componente.NotasFiscais.Count();
    CarregarCertificadoEmpresa(empresa, componente);
    if (notas == 0)
        componente.NotasFiscais.Clear();

    conf.Geral().setIdCSC(Campo(emp, "NfceToken"));
    conf.Geral().setCSC(Campo(emp, "NfceCSC"));
    conf.Geral().VersaoQRCode = Campo(emp, "NfceQrcode") == "Versão 3" ? nfe::veqr300 : nfe::veqr200;

    if (LerConfigFiscal(ctx.IdEmpresa).temCertificado()) {
        const QDateTime vence = componente.SSL().GetCertDataVenc();
        // Today by the database server's clock, the one every workstation dates by.
        const QDateTime agora = AgoraPeloServidorLido();
        if (ctx.EmissaoInterativa && ctx.AvisarVencimentoCertificado && agora.addDays(10) > vence)
            MostrarMensagem(NomeUsuario + ", Verifique o vencimento do certificado selecionado! " +
                                "O vencimento está para o dia " + vence.toString("dd/MM/yy") + ".",
                            "Atenção", "OK");
    }
    conf.Certificados().VerificarValidade = true;
    // The till never waits on a download: the NFC-e form fetches the states' file.
    AplicarResponsavelTecnico(componente, ctx.UfEmitente, QStringLiteral("65"), false);
}

void AplicarResponsavelTecnico(TZEDiNFe& componente, const QString& uf, const QString& modelo, bool baixar)
{
    auto& resp = componente.Configuracoes().RespTec();
    resp.IdCSRT = 0;
    resp.CSRT.clear();
    if (!baixar && !CsrtDisponivel())
        return;
    QString id, csrt, modelos, inicio;
    LerCsrt(uf, id, csrt, modelos, inicio);
    const QDate desde = QDate::fromString(inicio.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (desde.isValid() && desde > QDate::currentDate())
        return;
    if (!id.trimmed().isEmpty() && modelos.split(',').contains(modelo)) {
        resp.IdCSRT = id.toInt();
        resp.CSRT = csrt;
    }
}
