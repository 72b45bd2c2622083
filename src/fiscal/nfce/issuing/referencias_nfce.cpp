#include "fiscal/nfce/issuing/referencias_nfce.h"

#include "core/config/settings_files.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/model/nfe.h"
#include "platform/sql/case_folded_names.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"
#include "schema/structuring.h"

#include <QRegularExpression>

namespace {

Connection& RedeReferenciasNFCe()
{
    return QvDbGlobal().Rede;
}

Connection& DadosTransporteNFCe()
{
    return ConexaoLocalOuRede(QvDbGlobal().Local, QvDbGlobal().Rede);
}

QString DoMovimentoReferenciasNFCe(const QString& empresa, const QString& numero)
{
    return " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
}

void GarantirTabelaReferenciasNFCe()
{
    if (!ExisteArquivoMySql(&RedeReferenciasNFCe(), "select recno from nfeconhecimento limit 0,1"))
        CriarTabelaDeclarada("nfeconhecimento");
}

int ContarReferenciasNFCe(Connection& conexao, const QString& empresa, const QString& numero)
{
    // A locking read: the movement's range stays closed to other inserts until the unit ends.
    return PrimeiroCampoSql("select count(*) from nfeconhecimento" +
                                DoMovimentoReferenciasNFCe(empresa, numero) + " for update",
                            &conexao)
        .toInt();
}

bool LimiteReferenciasNFCe(int quantidade)
{
    if (quantidade <= MaximoReferenciasNFCe)
        return true;
    MostrarMensagem("Quantidade máxima de ocorrências de NFref atingido.", "Atenção!", "OK");
    return false;
}

// One insert of a reference; the columns are given with their values, every value quoted.
QString InsercaoReferenciaNFCe(const QList<std::pair<const char*, QString>>& valores)
{
    QStringList colunas, textos;
    for (const auto& [coluna, valor] : valores) {
        colunas << QString::fromLatin1(coluna);
        textos << ColocarAspas(valor);
    }
    return "insert into nfeconhecimento (" + colunas.join(',') + ") values (" + textos.join(',') + ")";
}

GravacaoReferenciaNFCe IncluirReferenciasNFCe(const QString& empresa, const QString& numero,
                                              const QStringList& insercoes, Connection* conexao = nullptr,
                                              const QString& repetida = {})
{
    Connection& rede = conexao ? *conexao : RedeReferenciasNFCe();
    if (!conexao)
        GarantirTabelaReferenciasNFCe();
    // Counted and tested inside the unit, after the movement's range is locked, so two
    // workstations adding at once can pass neither the limit nor the duplicate test together;
    // the user is told after it, with no lock held.
    const std::optional<int> antes = RunInTransaction(rede, [&]() -> std::optional<int> {
        const int existentes = ContarReferenciasNFCe(rede, empresa, numero);
        // A locking read: it sees what another unit committed while this one waited for the lock.
        if (!repetida.isEmpty() && !rede.query(repetida + " for update").rows.empty())
            return std::nullopt;
        if (existentes + int(insercoes.size()) <= MaximoReferenciasNFCe)
            for (const QString& sql : insercoes)
                rede.execute(sql);
        return existentes;
    });
    if (!antes)
        return GravacaoReferenciaNFCe::Repetida;
    return LimiteReferenciasNFCe(*antes + int(insercoes.size())) ? GravacaoReferenciaNFCe::Gravada
                                                                 : GravacaoReferenciaNFCe::AlemDoLimite;
}

bool InserirReferenciasNFCe(const QString& empresa, const QString& numero, const QStringList& insercoes,
                            Connection* conexao = nullptr)
{
    return IncluirReferenciasNFCe(empresa, numero, insercoes, conexao) == GravacaoReferenciaNFCe::Gravada;
}

std::optional<QString> DigitosReferenciaNFCe(const QString& texto, int casas)
{
    static const QRegularExpression permitido(QStringLiteral("^[0-9\\\\/]*$"));
    if (!permitido.match(texto.trimmed()).hasMatch()) {
        MostrarMensagem(NomeUsuario + ", erro na formatação do campo, é permitido apenas números!", "ERRO",
                        "OK");
        return std::nullopt;
    }
    return ZerosEsquerda(SomenteNumeros(texto).toLongLong(), casas);
}

} // namespace

QString TextoTipoReferenciaNFCe(TipoReferenciaNFCe tipo)
{
    switch (tipo) {
    case TipoReferenciaNFCe::Produtor:
        return QStringLiteral("Notas Fiscais de Produtor");
    case TipoReferenciaNFCe::Cupons:
        return QStringLiteral("Cupons Fiscais Vinculado");
    default:
        return QStringLiteral("Notas e Conhecimentos Fiscais");
    }
}

QString ColunasReferenciasNFCe(TipoReferenciaNFCe tipo)
{
    switch (tipo) {
    case TipoReferenciaNFCe::Produtor:
        return QStringLiteral("tipo,serie as Série,numeronf NF,modelo as Modelo,uf as UF,mesemis as "
                              "Ano_Mês_Emissão,cnpj as CNPJ,inscestadual as Insc_Estadual");
    case TipoReferenciaNFCe::Cupons:
        return QStringLiteral("tipo as Tipo,modelo as Modelo,numecf as ECF,numcoo as COO");
    default:
        return QStringLiteral(
            "Tipo,chvacesso as Chave,serie as série,numero as Número,modelo,uf as UF,mesemis "
            "as Mês_Ano_Emissão,cnpj as CNPJ");
    }
}

TipoReferenciaNFCe TipoInicialReferenciasNFCe(const QString& empresa, const QString& numero)
{
    GarantirTabelaReferenciasNFCe();
    return RedeReferenciasNFCe()
                   .query("select recno from nfeconhecimento" + DoMovimentoReferenciasNFCe(empresa, numero) +
                          " and numcoo<>''")
                   .rows.empty()
               ? TipoReferenciaNFCe::NotasConhecimentos
               : TipoReferenciaNFCe::Cupons;
}

QString SqlReferenciasNFCe(TipoReferenciaNFCe tipo, const QString& empresa, const QString& numero)
{
    GarantirTabelaReferenciasNFCe();
    return "select recno," + ColunasReferenciasNFCe(tipo) + " from nfeconhecimento" +
           DoMovimentoReferenciasNFCe(empresa, numero);
}

QList<ReferenciaNFCe> ReferenciasNFCe(const QString& empresa, const QString& numero)
{
    // No probe for the table first: the reading creates a missing declared table itself.
    Dataset ds;
    AbrirSql(ds, &RedeReferenciasNFCe(),
             "select * from nfeconhecimento" + DoMovimentoReferenciasNFCe(empresa, numero) +
                 " order by recno");
    QList<ReferenciaNFCe> lista;
    for (ds.first(); !ds.eof(); ds.next()) {
        const auto c = [&ds](const char* nome) { return TextoCampo(ds, QString::fromLatin1(nome)); };
        lista.append({c("recno").toInt(), c("tipo"), c("chvacesso"), c("serie"), c("numeronf"), c("modelo"),
                      c("uf"), c("mesemis"), c("cnpj"), c("inscestadual"), c("numecf"), c("numcoo"),
                      c("export_nre")});
    }
    return lista;
}

QString ColunaDaGradeReferenciasNFCe(TipoReferenciaNFCe tipo, int indice)
{
    // Each item of the list reads "column", "column alias" or "column as alias".
    const QStringList itens = ColunasReferenciasNFCe(tipo).split(QLatin1Char(','));
    if (indice < 0 || indice >= itens.size())
        return {};
    return itens.at(indice).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
}

bool ColunaEditavelReferenciasNFCe(TipoReferenciaNFCe tipo, int indice)
{
    const QString coluna = ColunaDaGradeReferenciasNFCe(tipo, indice);
    return !coluna.isEmpty() && coluna != QLatin1String("numero") && coluna != QLatin1String("empresa") &&
           coluna != QLatin1String("recno");
}

bool AlterarReferenciaNFCe(const QString& empresa, const QString& numero, int recno, TipoReferenciaNFCe tipo,
                           int indice, const QString& valor)
{
    if (!ColunaEditavelReferenciasNFCe(tipo, indice))
        return false;
    // The column is one of the kind's own list, never text typed by anyone.
    return ExecutaSql("update nfeconhecimento set " + ColunaDaGradeReferenciasNFCe(tipo, indice) + "=" +
                          ColocarAspas(valor) + DoMovimentoReferenciasNFCe(empresa, numero) +
                          " and recno=" + ColocarAspas(QString::number(recno)),
                      &RedeReferenciasNFCe());
}

const QStringList& UfsReferenciaNFCe()
{
    static const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                    "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                    "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return ufs;
}

std::optional<QString> SerieReferenciaNFCe(const QString& texto)
{
    return DigitosReferenciaNFCe(texto, 3);
}

std::optional<QString> NumeroReferenciaNFCe(const QString& texto)
{
    return DigitosReferenciaNFCe(texto, 9);
}

namespace {

// The insert of a typed key or paper note; the NF-e's rows keep the export registration too.
QString InsercaoGravadaNFCe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref,
                            bool comExportacao = true)
{
    QList<std::pair<const char*, QString>> valores = {{"numero", numero},          {"empresa", empresa},
                                                      {"tipo", ref.Tipo},          {"chvacesso", ref.Chave},
                                                      {"serie", ref.Serie},        {"numeronf", ref.NumeroNF},
                                                      {"modelo", ref.Modelo},      {"uf", ref.UF},
                                                      {"mesemis", ref.MesEmissao}, {"cnpj", ref.Cnpj}};
    if (comExportacao)
        valores.emplace_back("export_nre", ref.RegistroExportacao);
    return InsercaoReferenciaNFCe(valores);
}

} // namespace

bool IncluirReferenciaNFCe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref)
{
    // The same key or number anywhere in the company is a repeat, tested inside the unit that
    // writes, so two workstations typing the same document at once never both store it.
    QStringList iguais;
    if (!ref.Chave.isEmpty())
        iguais << "trim(chvacesso)=" + ColocarAspas(ref.Chave.trimmed());
    if (!ref.NumeroNF.isEmpty())
        iguais << "numeronf=" + ColocarAspas(ref.NumeroNF);
    const QString repetida = iguais.isEmpty()
                                 ? QString()
                                 : "select recno from nfeconhecimento where (" + iguais.join(" or ") +
                                       ") and empresa=" + ColocarAspas(empresa);
    const GravacaoReferenciaNFCe gravacao = IncluirReferenciasNFCe(
        empresa, numero, {InsercaoGravadaNFCe(empresa, numero, ref, false)}, nullptr, repetida);
    if (gravacao == GravacaoReferenciaNFCe::Repetida)
        MostrarMensagem(NomeUsuario + ", Este registro já foi inserido!", "Atenção", "OK");
    return gravacao == GravacaoReferenciaNFCe::Gravada;
}

GravacaoReferenciaNFCe GravarReferenciaUnicaNFCe(const QString& empresa, const QString& numero,
                                                 const ReferenciaNFCe& ref, const QString& repetida)
{
    return IncluirReferenciasNFCe(empresa, numero, {InsercaoGravadaNFCe(empresa, numero, ref)}, nullptr,
                                  repetida);
}

bool IncluirReferenciaProdutorNFCe(const QString& empresa, const QString& numero, const ReferenciaNFCe& ref,
                                   bool isento)
{
    return InserirReferenciasNFCe(
        empresa, numero,
        {InsercaoReferenciaNFCe({{"empresa", empresa},
                                 {"numero", numero},
                                 {"tipo", "Produtor"},
                                 {"serie", ref.Serie},
                                 {"numeronf", ref.NumeroNF},
                                 {"modelo", ref.Modelo.left(2)},
                                 {"uf", ref.UF},
                                 {"mesemis", ref.MesEmissao},
                                 {"inscestadual", isento ? QStringLiteral("ISENTO") : ref.InscricaoEstadual},
                                 {"cnpj", ref.Cnpj}})});
}

bool IncluirCupomNFCe(const QString& empresa, const QString& numero, const QString& modelo,
                      const QString& ecf, const QString& coo, Connection* conexao)
{
    return InserirReferenciasNFCe(empresa, numero,
                                  {InsercaoReferenciaNFCe({{"empresa", empresa},
                                                           {"numero", numero},
                                                           {"modelo", modelo},
                                                           {"numecf", ecf},
                                                           {"tipo", "Cupom"},
                                                           {"numcoo", coo}})},
                                  conexao);
}

int IncluirCuponsPeriodoNFCe(const QString& empresa, const QString& numero, const QString& modelo,
                             const QDate& inicio, const QDate& fim)
{
    // The floating notice stays while the period's sales are read and their references written.
    const AlertaAberto aviso(QStringLiteral("Incluindo registros..."));
    const ResultSet vendas =
        RedeReferenciasNFCe().query("select cupomfiscal,empresa,numero from venda where data>=" +
                                    ColocarAspas(inicio.toString("yyyy-MM-dd")) +
                                    " and data<=" + ColocarAspas(fim.toString("yyyy-MM-dd")) +
                                    " and tipo=1 and cupomfiscal<>'' and empresa=" + ColocarAspas(empresa));
    QStringList insercoes;
    for (const auto& linha : vendas.rows)
        insercoes << InsercaoReferenciaNFCe({{"empresa", empresa},
                                             {"numero", numero},
                                             {"modelo", modelo},
                                             {"numecf", "001"},
                                             {"tipo", "Cupom"},
                                             {"numcoo", linha[0].value_or(QString())}});
    if (insercoes.isEmpty())
        return 0;
    return InserirReferenciasNFCe(empresa, numero, insercoes) ? int(insercoes.size()) : -1;
}

bool ExcluirReferenciaNFCe(const QString& empresa, const QString& numero, int recno, const QColor& cor)
{
    if (MostrarMensagem(" " + NomeUsuario + ", deseja realmente excluir", "Responda-me", "?", {.cor = cor}) !=
        "SIM")
        return false;
    return ExecutaSql("delete from nfeconhecimento" + DoMovimentoReferenciasNFCe(empresa, numero) +
                          " and recno=" + ColocarAspas(QString::number(recno)),
                      &RedeReferenciasNFCe());
}

bool ReferenciarDocumentosNFCe(const QString& empresa, const QString& numero, nfe::TNFe& nota,
                               const QList<ReferenciaNFCe>* lidas)
{
    const QList<ReferenciaNFCe> referencias = lidas ? *lidas : ReferenciasNFCe(empresa, numero);
    if (!LimiteReferenciasNFCe(int(referencias.size())))
        return false;
    for (const ReferenciaNFCe& r : referencias) {
        nfe::TNFrefCollectionItem& ref = nota.Ide.NFref.New();
        const QString tipo = r.Tipo.trimmed();
        if (!r.Chave.trimmed().isEmpty()) {
            // A transport document's key goes in its own field: the authority refuses it as a note's.
            (tipo == "CT-e" ? ref.refCTe : ref.refNFe) = SomenteNumeros(r.Chave).toStdString();
        } else if (tipo == "Nota Fiscal") {
            // A paper note is always model 1, series 1.
            ref.RefNF.cUF = UFtoCUF(r.UF.trimmed());
            // The NFC-e's page asks the paper note's month as "mm/aa"; the NF-e's page types it as
            // the note wants it, year then month.
            const QString mesAno = SomenteNumeros(r.MesEmissao);
            const bool mesPrimeiro = r.MesEmissao.contains(QLatin1Char('/')) && mesAno.size() == 4;
            ref.RefNF.AAMM = (mesPrimeiro ? mesAno.mid(2) + mesAno.left(2) : mesAno).toStdString();
            ref.RefNF.CNPJ = SomenteNumeros(r.Cnpj).toStdString();
            ref.RefNF.mod = 1;
            ref.RefNF.serie = 1;
            ref.RefNF.nNF = r.NumeroNF.trimmed().toInt();
        } else if (tipo == "Produtor") {
            ref.RefNFP.cUF = UFtoCUF(r.UF.trimmed());
            ref.RefNFP.AAMM = SomenteNumeros(r.MesEmissao).toStdString();
            ref.RefNFP.CNPJCPF = SomenteNumeros(r.Cnpj).toStdString();
            ref.RefNFP.IE = r.InscricaoEstadual.trimmed().toStdString();
            ref.RefNFP.mod = r.Modelo.trimmed().toStdString();
            ref.RefNFP.serie = r.Serie.trimmed().toInt();
            ref.RefNFP.nNF = r.NumeroNF.trimmed().toInt();
        } else if (tipo == "Cupom") {
            bool ok = false;
            ref.RefECF.mod = nfe::StrToECFModRef(ok, r.Modelo.trimmed().toStdString());
            ref.RefECF.nECF = r.NumeroEcf.trimmed().toStdString();
            ref.RefECF.nCOO = r.NumeroCoo.trimmed().toStdString();
        }
    }
    return true;
}

namespace {

// The row's columns the transport page shows and the note carries.
constexpr std::pair<const char*, QString TransporteNFCe::*> ColunasTransporteNFCe[] = {
    {"TransNome", &TransporteNFCe::Nome},
    {"Placa", &TransporteNFCe::Placa},
    {"UF1", &TransporteNFCe::UfPlaca},
    {"TransCGC", &TransporteNFCe::Cnpj},
    {"TransEnd", &TransporteNFCe::Endereco},
    {"TransMun", &TransporteNFCe::Municipio},
    {"UF2", &TransporteNFCe::Uf},
    {"TransInsc", &TransporteNFCe::Inscricao},
    {"TransQtde", &TransporteNFCe::Quantidade},
    {"TransEspecie", &TransporteNFCe::Especie},
    {"TransMarca", &TransporteNFCe::Marca},
    {"TransNumero", &TransporteNFCe::Numero},
    {"TransPesoBruto", &TransporteNFCe::PesoBruto},
    {"TransPesoLiquido", &TransporteNFCe::PesoLiquido},
    {"Frete", &TransporteNFCe::Frete}};

// Marks where the row's own columns begin in another reading's result.
const QString MarcaTransporteNFCe = QStringLiteral("transporte_nfce");

// Same server and database: the host as written (this machine's own server is reached as
// "localhost" by both when it is the network's), the port and the database.
bool MesmaBase(const Connection& a, const Connection& b)
{
    return &a == &b ||
           (!a.database.trimmed().isEmpty() && a.database.trimmed() == b.database.trimmed() &&
            a.hostName.trimmed().compare(b.hostName.trimmed(), Qt::CaseInsensitive) == 0 && a.port == b.port);
}

} // namespace

TransporteNFCe LerTransporteNFCe()
{
    // The whole row: a column named here that an older table lacks is only left empty (naming it
    // in the statement would have the table rebuilt, and its row lost).
    Dataset ds;
    AbrirSql(ds, &DadosTransporteNFCe(), "select * from dadosnf" + CodigoMaquina);
    TransporteNFCe t;
    if (!ds.isEmpty())
        for (const auto& [coluna, membro] : ColunasTransporteNFCe)
            t.*membro = TextoCampo(ds, QString::fromLatin1(coluna));
    return t;
}

void GarantirLinhaTransporteNFCe()
{
    // One statement: two forms opened at once on this machine never add two rows.
    const QString tabela = "dadosnf" + CodigoMaquina;
    ExecutaSql("insert into " + tabela +
                   " (transqtde) select '0' from dual where not exists (select 1 from " + tabela + ")",
               &DadosTransporteNFCe());
}

std::optional<LeituraTransporteNFCe> JuntarTransporteNFCe(bool nomeadas)
{
    const Connection& maquina = DadosTransporteNFCe();
    const Connection& rede = RedeReferenciasNFCe();
    // A unit of work open on either side may hold, or not yet see, a write of the other.
    if (maquina.inTransaction() || rede.inTransaction() || !MesmaBase(maquina, rede))
        return std::nullopt;
    // The row holds some sixty columns, the note takes fifteen of them.
    static const QString colunasNomeadas = [] {
        QString colunas;
        for (const auto& [coluna, membro] : ColunasTransporteNFCe)
            colunas += ",t_nfce." + QString::fromLatin1(coluna);
        return colunas;
    }();
    return LeituraTransporteNFCe{",1 as " + MarcaTransporteNFCe +
                                     (nomeadas ? colunasNomeadas : QStringLiteral(",t_nfce.*")),
                                 " left join dadosnf" + CodigoMaquina + " t_nfce on true"};
}

TransporteNFCe TransporteDaLeituraNFCe(Dataset& ds)
{
    TransporteNFCe t;
    int marca = -1;
    for (int i = 0; i < ds.fieldCount() && marca < 0; ++i)
        if (ds.field(i).name() == MarcaTransporteNFCe)
            marca = i;
    if (marca < 0 || ds.isEmpty())
        return t;
    for (const auto& [coluna, membro] : ColunasTransporteNFCe) {
        const QString nome = QString::fromLatin1(coluna);
        for (int i = marca + 1; i < ds.fieldCount(); ++i)
            if (SameIgnoringCase(ds.field(i).name(), nome)) {
                t.*membro = ds.field(i).asString();
                break;
            }
    }
    return t;
}

namespace {

// The volumes' count as the row keeps it: a number, 0 when left empty (the next note is then built
// without stopping on an empty field).
QString QuantidadeTransporteSql(const QString& quantidade)
{
    return ValorSql(TextoParaValor(quantidade.trimmed()));
}

} // namespace

bool GravarTransporteNFCe(const TransporteNFCe& t)
{
    QStringList atribuicoes;
    for (const auto& [coluna, membro] : ColunasTransporteNFCe)
        atribuicoes << QString::fromLatin1(coluna) + "=" +
                           (membro == &TransporteNFCe::Quantidade ? QuantidadeTransporteSql(t.*membro)
                                                                  : ColocarAspas(t.*membro));
    return ExecutaSql("update dadosnf" + CodigoMaquina + " set " + atribuicoes.join(','),
                      &DadosTransporteNFCe());
}

bool LimparQuantidadeTransporteNFCe()
{
    return ExecutaSql("update dadosnf" + CodigoMaquina + " set transqtde=null", &DadosTransporteNFCe());
}

namespace {

// The carrier of that name as `transpor` keeps it, over `base`: its identity and address (the
// plate in capitals, trimmed and without the characters SQL takes for its own, as the note carries
// it), the rest of `base` as it is; none when no carrier has that name.
std::optional<TransporteNFCe> TransportadoraNFCe(const QString& nome, TransporteNFCe base)
{
    Dataset t;
    AbrirSql(t, &RedeReferenciasNFCe(), "select * from transpor where nome=" + ColocarAspas(nome));
    if (t.isEmpty())
        return std::nullopt;
    const auto c = [&t](const char* campo) { return TextoCampo(t, QString::fromLatin1(campo)); };
    base.Nome = nome;
    base.Endereco = c("endereco");
    base.Municipio = c("municipio");
    base.Placa = MaiusculasSql(c("placa"));
    base.UfPlaca = c("uf");
    base.Uf = c("uf2");
    base.Cnpj = c("cnpj");
    base.Inscricao = c("inscricaoestadual");
    return base;
}

} // namespace

bool EscolherTransportadoraNFCe(const QString& nome, const TransporteNFCe& pagina)
{
    const auto t = TransportadoraNFCe(nome, pagina);
    return t && GravarTransporteNFCe(*t);
}

void LimparTransportadoraNFCe(const QString& quantidade, const std::optional<PesosTransporteNFCe>& pesos)
{
    const QString comPesos = pesos ? ",TransPesoBruto=" + ColocarAspas(pesos->Bruto.trimmed()) +
                                         ",TransPesoLiquido=" + ColocarAspas(pesos->Liquido.trimmed())
                                   : QString();
    ExecutaSql(
        "update dadosnf" + CodigoMaquina + " set TransQtde=" + QuantidadeTransporteSql(quantidade) +
            ",Placa='',Uf1='',Uf2='',TransNome='',TransMun='',TransInsc='',TransCgc='',TransEspecie='',"
            "TransNumero='',TransMarca='',TransEnd=''" +
            comPesos,
        &DadosTransporteNFCe());
}

void FreteTransporteNFCe(int quemPaga)
{
    ExecutaSql("update dadosnf" + CodigoMaquina + " set Frete=" + ColocarAspas(QString::number(quemPaga)),
               &DadosTransporteNFCe());
}
