// Union and law-office tables: workers with their employments, dependants and fees, the
// follow-up records of the union's departments and their lookups; the law office's contracts,
// activities, contract types and states.
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_declaration.h"
#include "core/text/conversoes.h"
#include "schema/generico_db.h"
#include "schema/grupos_colunas.h"
#include "schema/table_registry.h"

#include <QDate>

namespace {

// A fee line without a date takes the first day of its month and year, when they read as a
// month and a year after 2013; every line is set by one statement.
void PreencherDataMensalidade()
{
    Dataset linhas(&QvDbGlobal().Rede);
    if (!AbrirSql(linhas, &QvDbGlobal().Rede,
                  "select recno,data,ano,mesprocesso from sindicatomensalidade where data is null"))
        return;
    QStringList recnos;
    QString casos;
    for (linhas.first(); !linhas.eof(); linhas.next()) {
        const qint64 ano = TextoParaInteiro(linhas.fieldByName("ano").asString());
        const qint64 mes = TextoParaInteiro(linhas.fieldByName("mesprocesso").asString());
        if (ano <= 2013 || mes <= 0 || mes >= 13)
            continue;
        const QString recno = QString::number(linhas.fieldByName("recno").asInteger());
        recnos << recno;
        casos += " when " + recno + " then '" + QDate(int(ano), int(mes), 1).toString("yyyy-MM-dd") + "'";
    }
    linhas.close();
    if (!recnos.isEmpty())
        ExecutaSql("update sindicatomensalidade set data=case recno" + casos + " end where recno in (" +
                   recnos.join(",") + ")");
}

void CriaTrabalhador(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_trabalhador", "int"},
        {"Nome", "varchar", "60"},
        {"DataAssociado", "date"},
        {"historico", "blob"},
        {"identidade", "varchar", "20"},
        {"pis", "varchar", "15"},
        {"CPF", "varchar", "14"},
        {"nascimento", "date"},
        {"endereco", "varchar", "60"},
        {"referencia", "varchar", "50"},
        {"bairro", "varchar", "30"},
        {"cidade", "varchar", "30"},
        {"uf", "varchar", "2"},
        {"estado", "varchar", "40"},
        {"id_pais", "int"},
        {"Pais", "varchar", "30"},
        {"CEP", "varchar", "12"},
        {"ctps", "varchar", "19"},
        {"foneresidencial", "varchar", "40"},
        {"fonecomercial", "varchar", "40"},
        {"celular", "varchar", "40"},
        {ColunasEnderecoComercial},
        {"Fax", "varchar", "20"},
        {"Email", "varchar", "100"},
        {"EmailConfirmadoquem", "varchar", "40"},
        {"EmailConfirmadoquando", "datetime"},
        {"Sexo", "varchar", "1"},
        {"Civil", "varchar", "25"},
        {"Foto", "longblob"},
        {"DSR", "double", "14,4"},
        {"QtdeFilho", "int"},
        {"Inclusao", "datetime"},
        {"taxaassistencial", "char", "1"},
        {"TaxaNegocial", "char", "1"},
        {"TaxaSindical", "char", "1"},
        {"txcontribuicaosindical", "char", "1"},
        {"id_CargoCipa", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "trabalhador", conexao);
    CriarIndices(TipoBancoRede, "trabalhador", "trabalhador", "nome");
    CriarIndices(TipoBancoRede, "trabalhador", "id", "id_trabalhador");
    ExecutaSql(
        "update trabalhador set id_trabalhador=recno where id_trabalhador=0 or id_trabalhador is null");
}

void CriaSindicatoEmprego(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_trabalhador", "int"},
        {"id_cliente", "int"},
        {"id_funcao", "int"},
        {"id_obra", "int"},
        {"Planosaude", "varchar", "1"},
        {"Planoodontologico", "varchar", "1"},
        {"cestabasica", "varchar", "1"},
        {"DSR", "double", "14,4"},
        {"Periculosidade", "double", "14,4"},
        {"Insalubridade", "double", "14,4"},
        {"AdicionalNoturno", "double", "14,4"},
        {"Salario", "double", "16,2"},
        {"Admissao", "date"},
        {"Demissao", "date"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatoemprego", conexao);
    CriarIndices(TipoBancoRede, "sindicatoemprego", "id_trabalhador", "id_trabalhador");
}

void CriaSindicatoDependente(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_dependente", "int"},
        {"id_trabalhador", "int"},
        {"Nome", "varchar", "60"},
        {"nascimento", "date"},
        {"id_parentesco", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatodependente", conexao);
    CriarIndices(TipoBancoRede, "sindicatodependente", "sindicatodependente", "nome");
}

void CriaSindicatoMensalidade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Fantasia", "varchar", "60"},
        {"CGC", "varchar", "20"},
        {"id_cliente", "int"},
        {"NomeTrabalhador", "varchar", "60"},
        {"id_trabalhador", "int"},
        {"pis", "varchar", "15"},
        {"Funcao", "varchar", "20"},
        {"id_funcao", "int"},
        {"salario", "double", "16,4"},
        {"contribuicao", "double", "16,4"},
        {"admissao", "date"},
        {"NomeObra", "varchar", "60"},
        {"id_obra", "int"},
        {"cidade", "varchar", "30"},
        {"id_cidade", "int"},
        {"id_TipoContribuicao", "int"},
        {"mesprocesso", "varchar", "2"},
        {"ano", "varchar", "4"},
        {"quemimportou", "varchar", "40"},
        {"quandoimportou", "datetime"},
        {"processado", "datetime"},
        {"data", "date"},
        {"qtde", "int"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatomensalidade", conexao);
    CriarIndices(TipoBancoRede, "sindicatomensalidade", "NomeObra", "NomeObra");
    ExecutaSql("update sindicatomensalidade set qtde=1 where qtde is null");
    PreencherDataMensalidade();
}

void CriaSindicatoCalculo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"numeracao", "varchar", "20"},
        {"dtadmissao", "datetime"},
        {"dtdemissao", "datetime"},
        {"salariobase", "double", "12,3"},
        {"salariodevido", "double", "12,3"},
        {"trabalhador", "varchar", "60"},
        {"funcao", "varchar", "20"},
        {"ctps", "varchar", "20"},
        {"contato", "varchar", "20"},
        {"empresa", "varchar", "60"},
        {"cnpj", "varchar", "20"},
        {"horatrabalho", "int"},
        {"avisoprevio", "double", "12,2"},
        {"salario13", "double", "12,2"},
        {"ferias", "double", "12,2"},
        {"feriasPropor", "double", "12,2"},
        {"fgts", "double", "12,2"},
        {"fgtsD", "double", "12,2"},
        {"inss", "double", "12,2"},
        {"ir", "double", "12,2"},
        {"leiaviso", "double", "12,2"},
        {"qtdiaslei", "int"},
        {"horaextra", "double", "12,2"},
        {"valorextra", "double", "12,2"},
        {"adicionalnoturno", "double", "12,2"},
        {"adicionalinsalub", "double", "12,2"},
        {"adicionalperic", "double", "12,2"},
        {"repousosemanal", "double", "12,2"},
        {"multas", "double", "12,2"},
        {"qtdias", "int"},
        {"mes13", "int"},
        {"feriasM", "int"},
        {"feriasP", "int"},
        {"RSR", "int"},
        {"MesFGTS", "int"},
        {"total", "double", "12,2"},
        {"TotalDescontos", "double", "12,2"},
        {"dataatual", "datetime"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatocalculo", conexao);
    CriarIndices(TipoBancoRede, "sindicatocalculo", "numeracao", "numeracao");
}

void CriaSindicatoHomologacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"empresa", "varchar", "60"},
        {"trabalhador", "varchar", "60"},
        {"funcao", "varchar", "20"},
        {"avisoprevio", "date"},
        {"data", "date"},
        {"situacao", "varchar", "20"},
        {"tipo", "varchar", "20"},
        {"valor", "double", "10,2"},
        {"dataresalva", "date"},
        {"valorresalva", "double", "10,2"},
        {"prazo", "int"},
        {"atendente", "varchar", "20"},
        {"local", "varchar", "60"},
        {"observacao", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatohomologacao", conexao);
    // A worker's function is kept per employment; only a registry that still holds it on the
    // worker can lend it to the ratifications.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "trabalhador", "funcao"))
        ExecutaSql("update sindicatohomologacao inner join trabalhador on sindicatohomologacao.Trabalhador="
                   "trabalhador.nome set sindicatohomologacao.funcao=trabalhador.funcao");
}

void CriaSindicatoJuridico(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"numero", "varchar", "20"},
        {"trabalhador", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"datahora", "datetime"},
        {"local", "varchar", "60"},
        {"advogado", "varchar", "60"},
        {"sede", "varchar", "15"},
        {"situacao", "varchar", "20"},
        {"observacao", "longblob"},
        {"texto", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatojuridico", conexao);
    CriarIndices(TipoBancoRede, "sindicatojuridico", "numero", "numero");
}

void CriaSindicatoProcesso(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Autor", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"local", "varchar", "60"},
        {"datahora", "datetime"},
        {"advogado", "varchar", "60"},
        {"andamento", "varchar", "20"},
        {"sede", "varchar", "15"},
        {"valor", "double", "10,2"},
        {"pago", "double", "10,2"},
        {"pauta", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatoprocesso", conexao);
    CriarIndices(TipoBancoRede, "sindicatoprocesso", "numero", "numero");
}

void CriaSindicatoTriagem(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"trabalhador", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"local", "varchar", "60"},
        {"Funcao", "varchar", "20"},
        {"datahora", "datetime"},
        {"situacao", "varchar", "20"},
        {"tipo", "varchar", "20"},
        {"sede", "varchar", "15"},
        {"atendente", "varchar", "20"},
        {"texto", "blob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatotriagem", conexao);
}

void CriaSindicatoCipa(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"trabalhador", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"local", "varchar", "60"},
        {"cargo", "varchar", "20"},
        {"funcao", "varchar", "20"},
        {"mandato", "date"},
        {"fimmandato", "date"},
        {"livre", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatocipa", conexao);
}

void CriaCargoCipa(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"id_cargocipa", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "cargocipa", conexao);
    ExecutaSql("update cargocipa set id_cargocipa=recno where id_cargocipa=0 or id_cargocipa is null");
}

void CriaSindicatoDsst(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"empresa", "varchar", "60"},
        {"data", "date"},
        {"qtdetraba", "int"},
        {"local", "varchar", "60"},
        {"responsavel", "varchar", "60"},
        {"participante", "varchar", "60"},
        {"funcionario", "varchar", "200"},
        {"conformidade", "longblob"},
        {"solicitacao", "longblob"},
        {"posicao", "longblob"},
        {"parecer", "longblob"},
        {"texto", "longblob"},
        {"oficio", "longblob"},
        {"prazo", "date"},
        {"caminhoimagem", "varchar", "200"},
        {"tipo", "varchar", "20"},
        {"Atendente", "varchar", "20"},
        {"trabalhador", "varchar", "60"},
        {"funcao", "varchar", "20"},
        {"imagemjpg", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatodsst", conexao);
}

void CriaSindicatoDsstPrg(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Dsst", "int"},
        {"empresa", "varchar", "60"},
        {"programa", "varchar", "30"},
        {"prazo", "date"},
        {"entregue", "date"},
        {"responsavel", "varchar", "60"},
        {"contato", "varchar", "30"},
        {"inicio", "date"},
        {"fim", "date"},
        {"parecer", "varchar", "40"},
        {"conclusao", "varchar", "40"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatodsstprg", conexao);
}

void CriaSindicatoDocumento(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"numero", "varchar", "20"},
        {"Maquina", "varchar", "2"},
        {"Setor", "varchar", "30"},
        {"sede", "varchar", "15"},
        {"empresa", "varchar", "60"},
        {"data", "date"},
        {"pauta", "varchar", "60"},
        {"texto", "blob"},
        {"resposta", "blob"},
        {"tipo", "varchar", "15"},
        {"modelo", "varchar", "20"},
        {"envolvidos", "longblob"},
        {"prazo", "date"},
        {"retorno", "datetime"},
        {"destinatario", "varchar", "60"},
        {"status", "varchar", "20"},
        {"conclusao", "datetime"},
        {"complemento", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatodocumento", conexao);
    CriarIndices(TipoBancoRede, "sindicatodocumento", "numero", "numero");
}

void CriaSindicatoComunicacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"ano", "varchar", "10"},
        {"numero", "varchar", "10"},
        {"impresso", "varchar", "20"},
        {"qtde", "int"},
        {"valor", "int"},
        {"autorizado", "varchar", "60"},
        {"assunto", "varchar", "60"},
        {"data", "date"},
        {"funcionario", "varchar", "60"},
        {"localfoto", "varchar", "200"},
        {"parecer", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatocomunicacao", conexao);
}

void CriaSindicatoLicitacao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"orgao", "varchar", "40"},
        {"categoria", "varchar", "30"},
        {"tipoobra", "varchar", "60"},
        {"subsede", "varchar", "20"},
        {"localobra", "varchar", "40"},
        {"empresa", "varchar", "60"},
        {"data", "date"},
        {"finalizado", "date"},
        {"edital", "varchar", "40"},
        {"enderecoobra", "blob"},
        {"trabalhadores", "int"},
        {"prazodias", "int"},
        {"valor", "double", "10,2"},
        {"valoraditivo", "double", "10,2"},
        {"situacao", "varchar", "25"},
        {"obs", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatolicitacao", conexao);
}

void CriaSindicatoObra(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"id_obra", "int"},
        {"Nome", "varchar", "60"},
        {"id_cliente", "int"},
        {"id_cidade", "int"},
        {"id_OrgaoContratante", "int"},
        {"Local", "varchar", "60"},
        {"CNPJexecutora", "varchar", "20"},
        {"CNPJcontratante", "varchar", "20"},
        {"status", "varchar", "13"},
        {"datacertificacao", "date"},
        {"inicio", "date"},
        {"previsaofim", "date"},
        {"fim", "date"},
        {"tipoobra", "varchar", "10"},
        {"atividade", "varchar", "20"},
        {"recertificacao", "date"},
        {"Endereco", "varchar", "60"},
        {"Bairro", "varchar", "30"},
        {"CEP", "varchar", "12"},
        {"FoneComercial", "varchar", "40"},
        {"Cidade", "varchar", "30"},
        {"Uf", "varchar", "2"},
        {"email", "varchar", "150"},
        {"Gerentecontrato", "varchar", "60"},
        {"gerenteFone", "varchar", "40"},
        {"gerentecelular", "varchar", "20"},
        {"gerenteemail", "varchar", "150"},
        {"encarregado", "varchar", "60"},
        {"encarregadoFone", "varchar", "40"},
        {"encarregadocelular", "varchar", "20"},
        {"encarregadoemail", "varchar", "150"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatoobra", conexao);
    CriarIndices(TipoBancoRede, "sindicatoobra", "sindicatoobra", "nome");
    CriarIndices(TipoBancoRede, "sindicatoobra", "idclicidobr", "id_cliente,id_cidade,id_obra");
    ExecutaSql("update sindicatoobra set status='Ativa' where status is null");
    ExecutaSql("update sindicatoobra inner join cliente on sindicatoobra.id_cliente=cliente.id_cliente set "
               "cnpjexecutora=cliente.cgc");
}

void CriaSindicatoOrgao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatoorgao", conexao);
    CriarIndices(TipoBancoRede, "sindicatoorgao", "descricao", "descricao");
}

void CriaSindicatoTipoContribuicao(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "30"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatotipocontribuicao", conexao);
    CriarIndices(TipoBancoRede, "sindicatotipocontribuicao", "descricao", "descricao");
}

void CriaSindicatoBase(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"cidade", "varchar", "40"},
        {"rodovia", "varchar", "40"},
        {"km", "int"},
        {"observacao", "varchar", "80"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatobase", conexao);
}

void CriaSindicatoBeneficio(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"trabalhador", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"localobra", "varchar", "100"},
        {"admissao", "date"},
        {"demissao", "date"},
        {"numerodependente", "int"},
        {"dependente", "varchar", "50"},
        {"parentesco", "varchar", "30"},
        {"nascimento", "date"},
        {"telefone", "varchar", "50"},
        {"associado", "varchar", "1"},
        {"motivo", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatobeneficio", conexao);
}

void CriaSindicatoDespesa(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"nome", "varchar", "60"},
        {"empresa", "varchar", "60"},
        {"localobra", "varchar", "100"},
        {"data", "date"},
        {"situacao", "varchar", "20"},
        {"tipo", "varchar", "20"},
        {"Valor", "double", "16,2"},
        {"descricao", "varchar", "20"},
        {"associado", "varchar", "1"},
        {"motivo", "longblob"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatodespesa", conexao);
}

void CriaSindicatoViagem(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"sede", "varchar", "15"},
        {"data", "date"},
        {"origem", "varchar", "60"},
        {"destino", "varchar", "60"},
        {"km", "int"},
        {"ticket", "int"},
        {"ValorTicket", "double", "16,2"},
        {"funcionario", "varchar", "40"},
        {"motivo", "varchar", "60"},
        {"historico", "longblob"},
        {"veiculo", "varchar", "20"},
        {"placa", "varchar", "8"},
        {"combustivel", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatoviagem", conexao);
}

void CriaSindicatoOutros(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"credito", "varchar", "50"},
        {"valorC", "double", "12,4"},
        {"debito", "varchar", "50"},
        {"valorD", "double", "12,4"},
    });
    CriaArquivoSql(TipoBancoRede, "sindicatooutros", conexao);
    CriarIndices(TipoBancoRede, "sindicatooutros", "Recno", "Recno");
}

void CriaJusContrato(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"id_cliente", "int"},
        {"id_advogado", "int"},
        {"id_tipo", "int"},
        {"id_status", "int"},
        {"inicio", "date"},
        {"fim", "date"},
        {"inclusao", "datetime"},
        {"id_usuario", "int"},
        {"diavencimento", "varchar", "2"},
        {"contratonumero", "int"},
        {"horascontratadas", "int"},
        {"valorcontrato", "double", "16,2"},
        {"numeroprocesso", "varchar", "30"},
        {"valorcausa", "double", "16,2"},
        {"termos", "longblob"},
        {"clausulaexito", "longblob"},
        {"contratodigitalizado", "varchar", "200"},
    });
    CriaArquivoSql(TipoBancoRede, "juscontrato", conexao);
    CriarIndices(TipoBancoRede, "juscontrato", "id_cliente", "id_cliente");
}

void CriaJusAtividade(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"Empresa", "varchar", "15"},
        {"id_cliente", "int"},
        {"id_atividade", "int"},
        {"id_assunto", "int"},
        {"contratonumero", "int"},
        {"numeroprocesso", "varchar", "30"},
        {"id_advogado", "int"},
        {"inicio", "datetime"},
        {"fim", "datetime"},
        {"inclusao", "datetime"},
        {"id_usuario", "int"},
        {"origem", "varchar", "20"},
        {"obs", "longblob"},
        {"duracao", "int"},
        {"tiposervico", "varchar", "1"},
        {"faturar", "varchar", "1"},
    });
    // A new table is made with its indexes; the calls below then find them there.
    AdicionarIndice("id_advogado", "id_advogado");
    CriaArquivoSql(TipoBancoRede, "jusatividade", conexao);
    ExecutaSql("update jusatividade inner join vendedor on jusatividade.id_advogado=vendedor.id_vendedor set "
               "jusatividade.empresa=vendedor.empresa where jusatividade.empresa='' or jusatividade.empresa "
               "is null");
    CriarIndices(TipoBancoRede, "jusatividade", "id_advogado", "id_advogado");
}

void CriaJusStatus(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "JusStatus", conexao);
}

void CriaJusTipo(Connection* conexao)
{
    DeclararColunas({
        {"Recno", "int"},
        {"descricao", "varchar", "20"},
    });
    CriaArquivoSql(TipoBancoRede, "JusTipo", conexao);
}

} // namespace

std::span<const RotinaTabela> RotinasTabelasSindicatoAdvocacia()
{
    static constexpr RotinaTabela rotinas[] = {
        {"CriaTrabalhador", CriaTrabalhador},
        {"CriaSindicatoEmprego", CriaSindicatoEmprego},
        {"CriaSindicatoDependente", CriaSindicatoDependente},
        {"CriaSindicatoMensalidade", CriaSindicatoMensalidade},
        {"CriaSindicatoCalculo", CriaSindicatoCalculo},
        {"CriaSindicatoHomologacao", CriaSindicatoHomologacao},
        {"CriaSindicatoJuridico", CriaSindicatoJuridico},
        {"CriaSindicatoProcesso", CriaSindicatoProcesso},
        {"CriaSindicatoTriagem", CriaSindicatoTriagem},
        {"CriaSindicatoCipa", CriaSindicatoCipa},
        {"CriaCargoCipa", CriaCargoCipa},
        {"CriaSindicatoDsst", CriaSindicatoDsst},
        {"CriaSindicatoDsstPrg", CriaSindicatoDsstPrg},
        {"CriaSindicatoDocumento", CriaSindicatoDocumento},
        {"CriaSindicatoComunicacao", CriaSindicatoComunicacao},
        {"CriaSindicatoLicitacao", CriaSindicatoLicitacao},
        {"CriaSindicatoObra", CriaSindicatoObra},
        {"CriaSindicatoOrgao", CriaSindicatoOrgao},
        {"CriaSindicatoTipoContribuicao", CriaSindicatoTipoContribuicao},
        {"CriaSindicatoBase", CriaSindicatoBase},
        {"CriaSindicatoBeneficio", CriaSindicatoBeneficio},
        {"CriaSindicatoDespesa", CriaSindicatoDespesa},
        {"CriaSindicatoViagem", CriaSindicatoViagem},
        {"CriaSindicatoOutros", CriaSindicatoOutros},
        {"CriaJusContrato", CriaJusContrato},
        {"CriaJusAtividade", CriaJusAtividade},
        {"CriaJusStatus", CriaJusStatus},
        {"CriaJusTipo", CriaJusTipo},
    };
    return rotinas;
}
