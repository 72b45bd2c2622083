#include "core/documents/customer_helpers.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/sql_falhas.h"
#include "core/db/statement_routines.h"
#include "core/db/trava_codigo_produto.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>
#include <QStringList>
#include <utility>
#include <vector>

QString& FormaPagamentoAtual = SessaoDoPrograma.sessao.FormaPagamentoAtual;
QString& PrecoClienteAtual = SessaoDoPrograma.sessao.PrecoClienteAtual;

namespace {

// The digits of a document number read as a number (0 when it has none).
double NumeroDocumento(const QString& texto)
{
    static const QRegularExpression naoDigito("[^0-9]");
    return QString(texto).remove(naoDigito).toDouble();
}

void RecusarCliente(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção", "OK", {.cor = Vermelho});
}

QString Obrigatorio(const QString& campo)
{
    return ", " + campo +
           " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório "
           "!!!";
}

// Gives every row of a shared id a new id above the greatest, in one unit: a repair cut short
// would leave two rows with the same new id.
void RenumerarIdsRepetidos(const QString& tabela, const QString& coluna)
{
    Connection& rede = QvDbGlobal().Rede;
    if (!ConexaoVerificada(&rede, "CorrigirIdCliente"))
        return;
    try {
        RunInTransaction(rede, [&] {
            Dataset repetidos(&rede);
            if (!AbrirSql(repetidos, &rede,
                          "select " + coluna + " as id,count(*) as qtde from " + tabela + " group by " +
                              coluna + " having count(*)>1 order by qtde desc") ||
                repetidos.isEmpty())
                return;
            qint64 maior = TextoParaInteiro(
                PrimeiroCampoSql("select max(" + coluna + ") from " + tabela + " for update", &rede));
            for (repetidos.first(); !repetidos.eof(); repetidos.next()) {
                const QString id = repetidos.fieldByName("id").asString();
                Dataset linhas(&rede);
                AbrirSql(linhas, &rede,
                         "select recno from " + tabela + " where " +
                             (id.isEmpty() ? coluna + " is null" : coluna + "=" + ColocarAspas(id)) +
                             " order by recno");
                for (linhas.first(); linhas.active() && !linhas.eof(); linhas.next())
                    ExecutaSql("update " + tabela + " set " + coluna + "=" + QString::number(++maior) +
                                   " where recno=" + ColocarAspas(linhas.fieldByName("recno").asString()),
                               &rede, true);
            }
        });
    } catch (const SqlError& e) {
        MostrarMensagem("(CorrigirIdCliente) " + e.message(), "Atenção", "OK", {.cor = Vermelho});
    }
}

bool Existe(const QString& tabela, const QString& chaves, const QString& valores)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset busca(rede);
    const bool achou = LocalizarRegistro(busca, rede, tabela, chaves, valores, "recno");
    busca.close();
    return achou;
}

} // namespace

void CriarItensTaxaServico(const QString& empresa)
{
    if (!EstadoVariaveis().NomeModulo.contains("Tarvel"))
        return;
    const std::pair<const char*, const char*> itens[] = {{"TXSERVICO", "TAXA DE SERVIÇOS"},
                                                         {"TXENTREGA", "TAXA DE ENTREGA"},
                                                         {"COUVERT", "COUVERT"},
                                                         {"REPIQUE", "REPIQUE"}};
    // Each code is checked and written under its lock: another workstation creating the same
    // items (or saving one of the codes in the registry) meanwhile is waited for and then seen.
    std::vector<std::pair<QString, QString>> codigos;
    for (const auto& item : itens)
        codigos.emplace_back(empresa, item.first);
    const TravaCodigosProduto trava(QvDbGlobal().Rede, codigos);
    for (const auto& [codigo, descricao] : itens)
        if (trava.obtida() && !Existe("estoque", "Codigo;Empresa", QString(codigo) + ";" + empresa))
            ExecutaSql(
                "insert into estoque (Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,Ativo,"
                "pesavel,TipoProduto)   VALUES (" +
                ListaAspas({empresa, codigo, "", descricao, descricao, "UND", "S", "N", "Serviço"}) + ")");
    // A new database seeds its products before the restaurant tables exist, and looking up a
    // missing table stops the program: without the table there is no counter table to add.
    if (ExisteFieldMySql(&QvDbGlobal().Rede, "mesas", "recno") &&
        !Existe("mesas", "mesa;Empresa", "BLC;" + empresa))
        ExecutaSql("insert into mesas (Empresa,mesa,situacao)   VALUES (" +
                   ListaAspas({empresa, "BLC", "L"}) + ")");
}

bool ConverterClientePotencial(Dataset& prospecto)
{
    const auto campo = [&](const QString& nome) { return TextoCampo(prospecto, nome); };
    bool resultado = true;
    const auto recusar = [&](const QString& texto) {
        RecusarCliente(texto);
        resultado = false;
    };
    const double cpf = NumeroDocumento(campo("Cpf"));
    const double cnpj = NumeroDocumento(campo("Cgc"));
    if (cpf == 0 && cnpj == 0) {
        if (ConfigAtiva("ClienteCpfObriga"))
            recusar(Obrigatorio("CPF"));
        if (ConfigAtiva("ClienteCnpjObriga"))
            recusar(Obrigatorio("CNPJ"));
    }
    if (campo("Empresa").isEmpty())
        recusar(", empresa não pode ficar em branco !!!");
    struct Exigido
    {
        const char* campo;
        const char* opcao;
        const char* nome;
        bool soComCnpj;
    };
    const Exigido exigidos[] = {
        {"Endereco", "ClienteEnderecoObriga", "Endereço", false},
        {"Bairro", "ClienteBairroObriga", "Bairro", false},
        {"Vendedor", "clientevendedorobriga", "Vendedor", false},
        {"Cidade", "clientecidadeobriga", "Cidade", false},
        {"Estado", "clienteestadoobriga", "Estado", false},
        {"InscricaoEstadual", "clienteinscricaoestadualobriga", "Inscrição Estadual", true},
        {"InscricaoMunicipal", "clienteinscricaomunicipalobriga", "Inscrição Municipal", true},
        {"Indicacao", "clienteindicacaoobriga", "Indicação", false},
        {"Ciente", "clienteorigemindicacaoobriga", "Origem de Indicação", false},
        {"Atividade", "clienteatividadeobriga", "Atividade", false},
    };
    for (const Exigido& e : exigidos)
        if (campo(e.campo).isEmpty() && (!e.soComCnpj || !campo("cgc").isEmpty()) && ConfigAtiva(e.opcao))
            recusar(Obrigatorio(e.nome));
    if (!resultado)
        return false;

    Connection* rede = &QvDbGlobal().Rede;
    const QString nome = campo("Fantasia");
    const auto existe = [&](const QString& coluna, const QString& valor) {
        Dataset ds(rede);
        return LocalizarRegistro(ds, rede, "cliente", coluna, valor, "recno");
    };
    if (existe("fantasia", nome)) {
        recusar(", [" + nome + "] já cadastrado em cliente !!!");
    } else if (cpf > 0 && !Settings().flag("clientepermitecpfigual") && existe("cpf", campo("cpf"))) {
        recusar(", [" + campo("cpf") + "] já cadastrado em cliente !!!");
    } else if (cnpj > 0 && !Settings().flag("clientepermitecnpjigual") && existe("cgc", campo("cgc"))) {
        // Every prospect with a CNPJ is checked, whether or not it also has a CPF.
        recusar(", [" + campo("cgc") + "] já cadastrado em cliente !!!");
    }
    if (!resultado)
        return false;

    const QStringList antes = {"fantasia"};
    const QStringList copiados = {"nome",      "atividade",  "extra1",  "extra2",     "ciente",
                                  "empresa",   "apelido",    "tipocli", "planosaude", "Indicacao",
                                  "historico", "Identidade", "cpf"};
    const QStringList depois = {"aniversario",
                                "cgc",
                                "inscricaoestadual",
                                "celular",
                                "facebook",
                                "twitter",
                                "whatsapp",
                                "endereco",
                                "numero",
                                "bairro",
                                "codigo",
                                "cidade",
                                "uf",
                                "estado",
                                "cep",
                                "foneresidencial",
                                "fonecomercial",
                                "fax",
                                "email",
                                "EmailConfirmadoquem"};
    const auto valores = [&](const QStringList& colunas) {
        QStringList v;
        for (const QString& c : colunas)
            v << campo(c);
        return ListaAspas(v);
    };
    // The new id is drawn in the insert itself, so two workstations converting at once never
    // take the same one.
    const QString sql =
        "insert into cliente "
        "(fantasia,id_cliente,nome,atividade,extra1,extra2,ciente,empresa,apelido,tipocli,"
        "planosaude,Indicacao,historico,Identidade,cpf,clientedesde,nascimento,aniversario,cgc,"
        "inscricaoestadual,"
        "celular,facebook,twitter,whatsapp,endereco,numero,bairro,codigo,cidade,uf,estado,cep,"
        "foneresidencial,"
        "fonecomercial,fax,email,EmailConfirmadoquem,EmailConfirmadoquando,email1,Email1Confirmadoquem,"
        "Email1Confirmadoquando,vendedor,ativo,inscricaomunicipal)   select " +
        valores(antes) + ",coalesce(max(id_cliente),0)+1," + valores(copiados) + "," +
        DataSql(DataServidorTexto) + "," + DataSql(campo("Nascimento")) + "," + valores(depois) + "," +
        DataHoraSql(campo("EmailConfirmadoquando")) + "," + valores({"email1", "Email1Confirmadoquem"}) +
        "," + DataHoraSql(campo("Email1Confirmadoquando")) + "," + valores({"vendedor"}) + "," +
        ColocarAspas("S") + "," + valores({"inscricaomunicipal"}) + " from cliente";
    if (!ExecutaSql(sql, rede))
        return false;
    GravarLogDaMudanca("Cenversão", "Conversão de Cliente Potencial [" + nome + "] em Cliente Definitivo.");
    return true;
}

void CorrigirIdCliente()
{
    Connection* rede = &QvDbGlobal().Rede;
    MostrarAlerta("Verificando ID cliente", 0);
    RenumerarIdsRepetidos("cliente", "id_cliente");
    MostrarAlerta("Ajustando ID cliente em venda", 0);
    ExecutaSql("update venda inner join cliente on venda.cliente=cliente.fantasia set "
               "venda.id_cliente=cliente.id_cliente where locate(venda.tipo," +
                   ColocarAspas("289") + ")=0",
               rede, true);
    MostrarAlerta("Ajustando ID cliente em O.S.", 0);
    ExecutaSql(
        "update os inner join cliente on os.cliente=cliente.fantasia set os.id_cliente=cliente.id_cliente",
        rede, true);
    MostrarAlerta("Ajustando ID cliente Potencial", 0);
    ExecutaSql("update os inner join clipot on os.cliente=clipot.fantasia set os.id_clipot=clipot.id_cliente "
               "where tipo=" +
                   ColocarAspas("3"),
               rede, true);
    MostrarAlerta("Verificando ID fornecedor", 0);
    RenumerarIdsRepetidos("fornec", "id_fornecedor");
    MostrarAlerta("Verificando ID compra", 0);
    ExecutaSql("update venda inner join fornec on venda.cliente=fornec.fantasia set "
               "venda.id_fornecedor=fornec.id_fornecedor where locate(tipo," +
                   ColocarAspas("289") + ")>0",
               rede, true);
    MostrarAlerta({}, 0);
}

bool ValidarFormaPagamento(const QString& descricao)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    const auto recusar = [&](const QString& texto) {
        MostrarMensagem(NomeUsuario + " Forma de pagamento [ " + descricao + " ] " + texto, "Atenção !!!",
                        "OK", {.cor = Vermelho});
        return false;
    };
    if (!AbrirSql(ds, rede,
                  "select recno,ativo,usarvenda,usarboleto from formapag where descricao=" +
                      ColocarAspas(descricao)) ||
        ds.isEmpty())
        return recusar("não encontrada. Verifique !!!");
    // "S" sorts after "N": anything that does not (N, empty) switches the method off.
    if (ds.fieldByName("ativo").asString() <= QString("N"))
        return recusar("definida como inativa. Verifique !!!");
    if (ds.fieldByName("usarvenda").asString() <= QString("N"))
        return recusar("definida como não pode ser usado pra venda. Verifique !!!");
    return true;
}

void FormaPagamentoCliente(const QString& cliente)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    AbrirSql(ds, rede, "select formapagamento,preco from cliente where fantasia=" + ColocarAspas(cliente));
    FormaPagamentoAtual = TextoCampo(ds, "formapagamento");
    PrecoClienteAtual = TextoCampo(ds, "preco");
}
