/*
 * Holds the data side of the product registry: the settings, the satellite datasets tied to the
 * current product, and the passage of a row to and from plain text. The constructor reads the
 * settings and hooks the calculated fields and edit questions onto the datasets; the Monta methods
 * then reopen one satellite at a time from the row Estoque stands on. LerRegistro and
 * EscreverRegistro carry the row through a map of lower-case column names to text, and Armazenado
 * gives the database's version in the same form, so the two can be compared. Nothing reopens the
 * satellites here when Estoque moves: the caller does it.
 */
#include "products/record/estoque_arquivos.h"

#include "core/session/sessao.h"
#include "products/grid/saldo_grade.h"
#include "products/record/campos_calculados.h"
#include "products/record/satelites_produto.h"
#include "products/units/unidade_relacionada.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/text/conversoes.h"

// A reference into the session object, not a copy: an assignment through this name changes the
// session's own flag.
bool& GradesEmUso = SessaoDoPrograma.sessao.GradesEmUso;

// One row is enough to answer, so the query stops at the first instead of counting the table.
void AtualizarGradesEmUso()
{
    GradesEmUso = !PrimeiroCampoSql("select recno from grade limit 0,1", nullptr).isEmpty();
}

ConfiguracaoEstoque ConfiguracaoEstoque::Ler()
{
    ConfiguracaoEstoque c;
    c.sugerirCodigo = ConfigAtiva("estoquesugerircodigo");
    // Locking the code makes sense only when the program suggests it, so this setting reads as off
    // while the suggestion is off, whatever is stored.
    c.naoAlterarCodigo = c.sugerirCodigo && ConfigAtiva("estoquenaoalterarcodigo");
    c.alterarDetalhada = ConfigAtiva("estoquealterardetalhada");
    c.alterarSaldo = ConfigAtiva("estoquealterarsaldo");
    c.lucroIpi = ConfigAtiva("EstoqueLucroIpi");
    const auto geral = [](const char* coluna) { return BuscarCampo("configgeral", nullptr, {}, {}, coluna); };
    // The stored figure may carry a decimal point; it is turned into the decimal comma before
    // conversion, so "12.5" is read as "12,5".
    c.percentualMenorPreco = TextoParaValor(geral("PercentualMenorPreco").replace('.', ','));
    c.nomePrecoVenda = geral("NomePrecoVenda");
    c.nomePrecoPromocao = geral("NomePrecoPromocao");
    c.nomePrecoRevenda = geral("NomePrecoRevenda");
    c.nomePrecoPromocaoRevenda = geral("NomePrecoPromocaoRevenda");
    // A caption of nothing but spaces counts as blank and gives way to the default; any other
    // loses its outer spaces.
    const auto extra = [&](const char* coluna, const char* padrao) {
        const QString nome = geral(coluna).trimmed();
        return nome.isEmpty() ? QString(padrao) : nome;
    };
    c.nomeExtra1 = extra("NomeExtra1", "Extra 1");
    c.nomeExtra2 = extra("NomeExtra2", "Extra 2");
    c.nomeExtra3 = extra("NomeExtra3", "Extra 3");
    c.converterDolar = ConfigAtiva("converterdolar");
    ContextoGravacaoProduto& g = c.gravacao;
    g.ncmObrigatorio = ConfigAtiva("estoquencmobrigatorio");
    g.cstObrigatorio = ConfigAtiva("cadestoquecstobrigatorio");
    g.cstPisCofinsObrigatorio = ConfigAtiva("cadestoquecstpiscofinsipiobrigatorio");
    g.cfopSaidaObrigatorio = ConfigAtiva("estoquecfopsaidaobrigatorio");
    g.cfopEntradaObrigatorio = ConfigAtiva("estoquecfopentradaobrigatorio");
    g.grupoObrigatorio = ConfigAtiva("EstoqueGrupoObrigatorio");
    g.subGrupoObrigatorio = ConfigAtiva("EstoqueSubGrupoObrigatorio");
    // The save checks get their own copies of the price names, so these lines must stay below the
    // ones that read them from configgeral.
    g.nomePrecoVenda = c.nomePrecoVenda;
    g.nomePrecoPromocao = c.nomePrecoPromocao;
    g.nomePrecoRevenda = c.nomePrecoRevenda;
    g.nomePrecoPromocaoRevenda = c.nomePrecoPromocaoRevenda;
    c.sincronizacao = ConfiguracaoSincronizacao::Ler();
    return c;
}

// The satellites work on the shared connection, while Estoque is only a reference to the screen's
// dataset, which must outlive this object. The handlers set below capture `this`, so the object
// must stay at one address.
TEstoqueArquivos::TEstoqueArquivos(Dataset& estoque)
    : Estoque(estoque), Natureza(&QvDbGlobal().Rede, "Natureza"), Cotacao(&QvDbGlobal().Rede, "Cotacao"),
      VendedorCom(&QvDbGlobal().Rede, "VendedorCom"), EstoqueImagem(&QvDbGlobal().Rede, "EstoqueImagem"),
      GradeNovo(&QvDbGlobal().Rede, "GradeNovo"), EstUnidade(&QvDbGlobal().Rede, "EstUnidade"),
      PrecoHora(&QvDbGlobal().Rede, "PrecoHora"), config(ConfiguracaoEstoque::Ler())
{
    AtualizarGradesEmUso();
    // A cancelled edit forgets its typed prices: the next save must not offer them to the other
    // companies.
    Estoque.afterCancel = [this](Dataset&) { ResetarVariaveis(); };
    DeclararCamposCalculados(Estoque);
    Estoque.onCalcFields = [this](Dataset& ds) {
        // The callback is tested before it is called: until the screen sets it, the taxes tab
        // counts as not shown.
        CalcularCamposProduto(ds, abaImpostosAtiva && abaImpostosAtiva());
    };
    // The hourly prices and the related units ask once before their first edit.
    PrecoHora.beforeEdit = [this](Dataset&) {
        ConfirmarPrimeiraEdicao(precoHoraConfirmado, editarHabilitado && editarHabilitado());
    };
    // Has its own flag, so confirming the hourly prices does not also confirm the related units.
    EstUnidade.beforeEdit = [this](Dataset&) {
        ConfirmarPrimeiraEdicao(unidadeConfirmada, editarHabilitado && editarHabilitado());
    };
    PrecoHora.addCalculatedField("semanastr", FieldType::String, 15);
    PrecoHora.onCalcFields = [](Dataset& ds) {
        ds.fieldByName("semanastr").setAsString(NomeDiaSemana(ds.fieldByName("diasemana").asString()));
    };
    for (const char* campo : {"undrelacao", "saldo", "custo", "customedio"})
        EstUnidade.addCalculatedField(campo, FieldType::String, 30);
    EstUnidade.onCalcFields = [this](Dataset& ds) {
        // These fields mix the unit's row with the product Estoque stands on. With no product, the
        // figures count as 0 and the unit as blank, so the calculation never reads a field of an
        // empty dataset.
        const bool produto = Estoque.active() && !Estoque.isEmpty();
        const auto valor = [&](const char* c) { return produto ? Estoque.fieldByName(c).asFloat() : 0.0; };
        const double qtde = ds.fieldByName("qtde").asFloat();
        ds.fieldByName("undrelacao")
            .setAsString(RelacaoUnidade(produto ? Estoque.fieldByName("unidade").asString() : QString()));
        ds.fieldByName("saldo").setAsString(SaldoEmUnidades(valor("saldo"), qtde));
        ds.fieldByName("custo").setAsString(CustoUnidade(qtde, valor("precocusto")));
        ds.fieldByName("customedio").setAsString(CustoUnidade(qtde, valor("customedio")));
    };
    for (const char* campo : {"descricao1", "descricao2"})
        GradeNovo.addCalculatedField(campo, FieldType::String, 30);
    GradeNovo.addCalculatedField("saldo", FieldType::Float);
    GradeNovo.onCalcFields = [](Dataset& ds) {
        const QString celula = ds.fieldByName("recno").asString();
        // A cell without a recno has no key to work out a balance from; its balance is left null,
        // which differs from a real balance of 0.
        if (celula.trimmed().isEmpty())
            ds.fieldByName("saldo").clear();
        else
            ds.fieldByName("saldo").setAsFloat(CalcularSaldoGrade(celula));
        // Table and column share the name: for d = 2, an id_gradedesc2 of 7 is looked up as column
        // gradedesc2 of table gradedesc2 where recno is 7. A blank id gives a blank description
        // without a query, otherwise each calculation of a row costs one query per description.
        for (int d = 1; d <= 2; ++d) {
            const QString id = ds.fieldByName("id_gradedesc" + QString::number(d)).asString();
            const QString tabela = "gradedesc" + QString::number(d);
            ds.fieldByName("descricao" + QString::number(d))
                .setAsString(id.trimmed().isEmpty()
                                 ? QString()
                                 : PrimeiroCampoSql("select " + tabela + " from " + tabela +
                                                        " where recno=" + ColocarAspas(id),
                                                    nullptr));
        }
    };
}

TEstoqueArquivos::~TEstoqueArquivos()
{
    // The grid may have gained or lost rows while the registry was open.
    AtualizarGradesEmUso();
}

namespace {

// Blank when no product is current, which lets the callers build their query without checking for
// one first.
QString Recno(Dataset& estoque)
{
    return estoque.active() && !estoque.isEmpty() ? estoque.fieldByName("recno").asString() : QString();
}

void Abrir(Dataset& ds, const QString& sql)
{
    ds.close();
    AbrirSql(ds, ds.connection(), sql);
}

// A field's value as the screen shows it: numbers with the decimal comma.
QString TextoDoCampo(const Field& f)
{
    // Null and empty text both come out blank, so the map cannot tell them apart; EscreverRegistro
    // relies on this to leave a null column alone when its value is still blank.
    if (f.isNull())
        return {};
    if (f.isNumeric())
        return f.asString().replace('.', ',');
    return f.asString();
}

// Calculated fields are left out because they have no column behind them. Keys are lowered so that
// lookups do not depend on how the table spells its columns.
RegistroProduto LerCampos(Dataset& ds)
{
    RegistroProduto r;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const Field& f = ds.field(i);
        if (!f.calculated())
            r.insert(f.name().toLower(), TextoDoCampo(f));
    }
    return r;
}

} // namespace

// Quotations are tied to the product by its code text, not by recno, so the result follows
// whatever code the current row holds, even one being edited.
void TEstoqueArquivos::MontaCotacao()
{
    Abrir(Cotacao,
          "select * from cotacao where Codigo=" +
              ColocarAspas(Estoque.active() && !Estoque.isEmpty() ? Estoque.fieldByName("codigo").asString()
                                                                  : QString()) +
              " order by codigo");
}

// The same code may exist in two companies, so the commissions are matched by company and code
// together.
void TEstoqueArquivos::MontaComissao()
{
    const bool tem = Estoque.active() && !Estoque.isEmpty();
    Abrir(VendedorCom,
          "select * from vendedorcom where Empresa=" +
              ColocarAspas(tem ? Estoque.fieldByName("empresa").asString() : QString()) + " and Codigo=" +
              ColocarAspas(tem ? Estoque.fieldByName("codigo").asString() : QString()) + " order by nome");
}

void TEstoqueArquivos::MontaPrecoHora()
{
    Abrir(PrecoHora,
          "select * from precohora where id_estoque=" + ColocarAspas(Recno(Estoque)) + " order by recno");
}

void TEstoqueArquivos::MontaGrade()
{
    Abrir(GradeNovo, "select * from grade where id_estoque=" + ColocarAspas(Recno(Estoque)) +
                         " order by id_gradedesc1,id_gradedesc2");
}

void TEstoqueArquivos::MontaEstoqueUnidade()
{
    Abrir(EstUnidade, "select * from estoqueunidade where id_estoque=" + ColocarAspas(Recno(Estoque)) +
                          " order by recno");
}

void TEstoqueArquivos::FormatarPrecos()
{
    // Changes only the displayed text. When the text is asked for editing, or the field is null,
    // it stays as it came in, so the user edits the full value rather than the rounded one.
    const auto dinheiro = [](Field& campo, QString& texto, bool exibir) {
        if (exibir && !campo.isNull())
            texto = TextoFixo(campo.asFloat(), 2, 15);
    };
    // The handler is attached to the field object itself; a column the dataset does not have is
    // passed over.
    for (const char* coluna : {"precocompra", "precovenda", "precocusto", "customedio", "precorevenda",
                               "precopromocao", "precopromocaorevenda"})
        if (Field* f = Estoque.findField(coluna))
            f->onGetText = dinheiro;
    if (Field* f = PrecoHora.findField("precovenda"))
        f->onGetText = dinheiro;
    for (const char* coluna : {"precovenda", "precorevenda", "precopromocao", "precopromocaorevenda"})
        if (Field* f = EstUnidade.findField(coluna))
            f->onGetText = dinheiro;
}

void TEstoqueArquivos::IncluirImpostos()
{
    if (impostosZerados)
        return;
    Dataset modelo;
    if (!AbrirSql(modelo, nullptr, "select * from configsped limit 0,1") || modelo.isEmpty())
        return;
    // Template column on the left, product column on the right; the names differ, so a new tax
    // needs a pair here to be copied.
    static const std::pair<const char*, const char*> pares[] = {
        {"Per_Suframa", "suframa"},
        {"Per_cssl", "cssl"},
        {"Per_uea", "uea"},
        {"Per_fmpes", "fmpes"},
        {"Per_creditoestimulo", "creditoestimulo"},
        {"Per_fti", "imp_fti"},
        {"Per_ext01", "imp_ext01"},
        {"Per_ext02", "imp_ext02"},
        {"Per_ext03", "imp_ext03"},
        {"Per_ext04", "imp_ext04"},
    };
    double soma = 0;
    for (const auto& [origem, destino] : pares) {
        (void)destino;
        if (Field* f = modelo.findField(origem))
            soma += f->asFloat();
    }
    // The flag stops later calls, not this one: with a template of zeros the current product still
    // has the zeros written below.
    if (soma == 0)
        impostosZerados = true;
    // Only a row being browsed is put into edit; calling edit during an insert is avoided by the
    // test.
    if (Estoque.state() == Dataset::State::Browse)
        Estoque.edit();
    for (const auto& [origem, destino] : pares) {
        // A template column that does not exist writes 0 to the product, while a product column
        // that does not exist is skipped.
        Field* de = modelo.findField(origem);
        if (Field* para = Estoque.findField(destino))
            para->setAsFloat(de ? de->asFloat() : 0);
    }
}

RegistroProduto TEstoqueArquivos::LerRegistro()
{
    return LerCampos(Estoque);
}

void TEstoqueArquivos::EscreverRegistro(const RegistroProduto& registro)
{
    const RegistroProduto atual = LerCampos(Estoque);
    for (auto it = registro.cbegin(); it != registro.cend(); ++it) {
        // Compares text with text, so only changed columns are touched. A null numeric column
        // reads as blank, and a blank for it ends here instead of being converted to a number.
        if (atual.value(it.key()) == it.value())
            continue;
        Field* f = Estoque.findField(it.key());
        if (!f)
            continue;
        // Straight into the row: the save's values are final, not typed.
        if (f->isNumeric())
            f->setValue(QVariant(ValorSql(TextoParaValor(it.value()))));
        else if ((f->type() == FieldType::DateTime || f->type() == FieldType::Date) &&
                 !it.value().isEmpty()) {
            // Screen dates become the database's order: "25/12/2024 14:30:00" is stored as
            // "2024-12-25 14:30:00", and "25/12/2024" alone, which fails the first pattern, as
            // "2024-12-25". Text that fits neither pattern is passed on as it is.
            const QDateTime lido = QDateTime::fromString(it.value().left(19), "dd/MM/yyyy HH:mm:ss");
            const QDate dia = QDate::fromString(it.value().left(10), "dd/MM/yyyy");
            if (lido.isValid())
                f->setValue(QVariant(lido.toString("yyyy-MM-dd HH:mm:ss")));
            else if (dia.isValid())
                f->setValue(QVariant(dia.toString("yyyy-MM-dd")));
            else
                f->setValue(QVariant(it.value()));
        } else if (it.value().isEmpty())
            f->clear();
        else
            f->setValue(QVariant(it.value()));
    }
}

// Queries the table instead of reading Estoque, whose current row may already hold typed values.
// It must therefore run before the save writes the row, or old and new would be the same.
RegistroProduto TEstoqueArquivos::Armazenado(const QString& recno) const
{
    if (recno.trimmed().isEmpty())
        return {};
    Dataset ds;
    // A failed query and a recno with no row both give an empty map, the same answer as for a new
    // product.
    if (!AbrirSql(ds, nullptr, "select * from estoque where recno=" + ColocarAspas(recno)) || ds.isEmpty())
        return {};
    return LerCampos(ds);
}
