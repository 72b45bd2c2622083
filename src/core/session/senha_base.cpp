/*
 * Holds the catalogue of rights as one embedded text, one right per line, and hands it out as a
 * list of lines. A line names the module in [ ], the group in < >, the description in ( ),
 * optionally an action between | and !, and the key in { }; some lines carry a # mark or, after
 * spaces, an & mark behind the key. Nothing here takes a line apart: the caller receives the raw
 * text with its brackets and marks and has to parse it. The text is fixed when the program is
 * built, so adding a right means adding a line here.
 */
#include "core/session/senha_base.h"


namespace {

// Actions and descriptions shown at the tree's leaves; the key is what the code tests.
const char* const Lista = R"LISTA(
[Todos]<Geral>(Ver Mensagens Bíblicas na Entrada do Sistema){biblia}
[Todos]<Geral>(Agenda)|Ver!{agendaver}
[Todos]<Geral>(Liberavendalucroabaixo){liberavendalucroabaixo}#F
[Todos]<Recibo>(Baixa no Financeiro){recibobaixafinanceiro}
[Todos]<Vida do Cliente>(Liberajuros){liberajuros}
[Todos]<Vida do Cliente>(Geralestbaixarecebimento){geralestbaixarecebimento}
[Todos]<Vida do Cliente>(Dar desconto na baixa de recebimento){vidabaixareceberdesconto}#F
[Todos]<Vida do Cliente>(Geralestbaixaalteratipo){geralestbaixaalteratipo}
[Todos]<Vida do Cliente>(Vidagerarrelatorio){vidagerarrelatorio}#T
[Todos]<Vida do Cliente>(Vidagerarboleto){vidagerarboleto}#T
[Todos]<Vida do Cliente>(Vidagerarextrato){vidagerarextrato}#T
[Todos]<Vida do Cliente>(Vidaverfinanceiro){vidaverfinanceiro}#T
[Todos]<Vida do Cliente>(Vidagerarcarne){vidagerarcarne}#T
[Todos]<Fechamento de caixa>(Fechacaixaexcluiritemoperador){fechacaixaexcluiritemoperador}
[Todos]<Configuração>(Alterarfastreport){alterarfastreport}
[Todos]<Parlenk>(Parlenk)|Excluir!{parlenkexcluir}
[Todos]<Parlenk>(Parlenkliberapendenciafinanceira){parlenkliberapendenciafinanceira}
[Todos]<Parlenk>(Parlenkalterarconcluido){parlenkalterarconcluido}
[Todos]<Parlenk>(Parlenkalteraratividade){parlenkalteraratividade}
[Todos]<Parlenk>(Parlenkalterarprazo){parlenkalterarprazo}
[Todos]<Parlenk>(Parlenkalterarassunto){parlenkalterarassunto}
[Todos]<Parlenk>(Parlenkalterarperfil){parlenkalterarperfil}
[Todos]<Parlenk>(Parlenkprioridade)|Ver!{parlenkprioridadever}
[Todos]<Parlenk>(Parlenkprioridade)|Incluir!{parlenkprioridadeincluir}
[Todos]<Parlenk>(Parlenkprioridade)|Excluir!{parlenkprioridadeexcluir}
[Todos]<Parlenk>(Parlenkprioridade)|Alterar!{parlenkprioridadealterar}
[Todos]<Parlenk>(Parlenkclassificacao)|Ver!{parlenkclassificacaover}
[Todos]<Parlenk>(Parlenkclassificacao)|Incluir!{parlenkclassificacaoincluir}
[Todos]<Parlenk>(Parlenkclassificacao)|Excluir!{parlenkclassificacaoexcluir}
[Todos]<Parlenk>(Parlenkclassificacao)|Alterar!{parlenkclassificacaoalterar}
[Todos]<Parlenk>(Parlenkclassificacao)|Imprimir!{parlenkclassificacaoimprimir}
[Todos]<Parlenk>(Parlenkatividade)|Ver!{parlenkatividadever}
[Todos]<Parlenk>(Parlenkatividade)|Incluir!{parlenkatividadeincluir}
[Todos]<Parlenk>(Parlenkatividade)|Imprimir!{parlenkatividadeimprimir}
[Todos]<Parlenk>(Parlenkatividade)|Excluir!{parlenkatividadeexcluir}
[Todos]<Parlenk>(Parlenkatividade)|Alterar!{parlenkatividadealterar}
[Todos]<Parlenk>(Parlenkatividadeprocedimento)|Alterar!{parlenkatividadeprocedimentoalterar}
[Todos]<Parlenk>(Parlenkatividadedescricao)|Alterar!{parlenkatividadedescricaoalterar}
[Todos]<Parlenk>(Parlenkassunto)|Ver!{parlenkassuntover}
[Todos]<Parlenk>(Parlenkassunto)|Incluir!{parlenkassuntoincluir}
[Todos]<Parlenk>(Parlenkassunto)|Excluir!{parlenkassuntoexcluir}
[Todos]<Parlenk>(Parlenkassunto)|Alterar!{parlenkassuntoalterar}
[Todos]<Fechamento de caixa pelo usuário>(Fechamendocaixausuarioinicio){fechamendocaixausuarioinicio}#T
[Todos]<Fechamento de caixa pelo usuário>(Fechamendocaixausuariofim){fechamendocaixausuariofim}#T
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Clientealteraratividadetipocli){clientealteraratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Clienteexcluiratividadetipocli){clienteexcluiratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Clienteincluiratividadetipocli){clienteincluiratividadetipocli}
[Tabelas Secundárias]<Atividade cliente e fornecedor>(Clienteveratividadetipocli){clienteveratividadetipocli}
[Tabelas Secundárias]<Profissão>(Secundariaprofissao)|Ver!{secundariaprofissaover}
[Tabelas Secundárias]<Profissão>(Secundariaprofissao)|Alterar!{secundariaprofissaoalterar}
[Tabelas Secundárias]<Profissão>(Secundariaprofissao)|Excluir!{secundariaprofissaoexcluir}
[Tabelas Secundárias]<Profissão>(Secundariaprofissao)|Incluir!{secundariaprofissaoincluir}
[Tabelas Secundárias]<Profissão>(Secundariaprofissao)|Imprimir!{secundariaprofissaoimprimir}
[Tabelas Secundárias]<Origem Indicação>(Origemindicacao)|Ver!{origemindicacaover}
[Tabelas Secundárias]<Origem Indicação>(Origemindicacao)|Alterar!{origemindicacaoalterar}
[Tabelas Secundárias]<Origem Indicação>(Origemindicacao)|Excluir!{origemindicacaoexcluir}
[Tabelas Secundárias]<Origem Indicação>(Origemindicacao)|Incluir!{origemindicacaoincluir}
[Tabelas Secundárias]<Cidade>(Cidade)|Ver!{cidadever}#T
[Tabelas Secundárias]<Cidade>(Cidade)|Alterar!{cidadealterar}
[Tabelas Secundárias]<Cidade>(Cidade)|Excluir!{cidadeexcluir}
[Tabelas Secundárias]<Cidade>(Cidade)|Incluir!{cidadeincluir}
[Tabelas Secundárias]<Estado cívil>(Civil)|Ver!{civilver}
[Tabelas Secundárias]<Estado cívil>(Civil)|Alterar!{civilalterar}
[Tabelas Secundárias]<Estado cívil>(Civil)|Excluir!{civilexcluir}
[Tabelas Secundárias]<Estado cívil>(Civil)|Incluir!{civilincluir}
[Tabelas Secundárias]<Situação>(Situacaosecundaria)|Ver!{situacaosecundariaver}
[Tabelas Secundárias]<Situação>(Situacaosecundaria)|Excluir!{situacaosecundariaexcluir}
[Tabelas Secundárias]<Situação>(Situacaosecundaria)|Alterar!{situacaosecundariaalterar}
[Tabelas Secundárias]<Situação>(Situacaosecundaria)|Incluir!{situacaosecundariaincluir}
[Tabelas Secundárias]<Indicação>(Indicacao)|Ver!{indicacaover}
[Tabelas Secundárias]<Indicação>(Indicacao)|Alterar!{indicacaoalterar}
[Tabelas Secundárias]<Indicação>(Indicacao)|Excluir!{indicacaoexcluir}
[Tabelas Secundárias]<Indicação>(Indicacao)|Imprimir!{indicacaoimprimir}
[Tabelas Secundárias]<Indicação>(Indicacao)|Incluir!{indicacaoincluir}
[Tabelas Secundárias]<Qualificação>(Tipocli)|Ver!{tipocliver}
[Tabelas Secundárias]<Qualificação>(Tipocli)|Alterar!{tipoclialterar}
[Tabelas Secundárias]<Qualificação>(Tipocli)|Excluir!{tipocliexcluir}
[Tabelas Secundárias]<Qualificação>(Tipocli)|Incluir!{tipocliincluir}
[Tabelas Secundárias]<CEP>(Cep)|Ver!{cepver}
[Tabelas Secundárias]<CEP>(Cep)|Alterar!{cepalterar}
[Tabelas Secundárias]<CEP>(Cep)|Excluir!{cepexcluir}
[Tabelas Secundárias]<CEP>(Cep)|Incluir!{cepincluir}
[Tabelas Secundárias]<Bairro>(Bairro)|Ver!{bairrover}
[Tabelas Secundárias]<Bairro>(Bairro)|Alterar!{bairroalterar}
[Tabelas Secundárias]<Bairro>(Bairro)|Excluir!{bairroexcluir}
[Tabelas Secundárias]<Bairro>(Bairro)|Incluir!{bairroincluir}
[Tabelas Secundárias]<País>(Pais)|Ver!{paisver}#T
[Tabelas Secundárias]<País>(Pais)|Alterar!{paisalterar}
[Tabelas Secundárias]<País>(Pais)|Excluir!{paisexcluir}
[Tabelas Secundárias]<País>(Pais)|Incluir!{paisincluir}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Ver!{logradourover}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Alterar!{logradouroalterar}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Excluir!{logradouroexcluir}
[Tabelas Secundárias]<Logradouro>(Logradouro)|Incluir!{logradouroincluir}
[Tabelas Gerais]<Email Pergunta>(Sitetaldexemailpergunta)|Ver!{sitetaldexemailperguntaver}
[Tabelas Gerais]<Email Pergunta>(Sitetaldexemailpergunta)|Alterar!{sitetaldexemailperguntaalterar}
[Tabelas Gerais]<Email Pergunta>(Sitetaldexemailpergunta)|Excluir!{sitetaldexemailperguntaexcluir}
[Tabelas Gerais]<Email Pergunta>(Sitetaldexemailpergunta)|Incluir!{sitetaldexemailperguntaincluir}
[Tabelas Gerais]<Cliente>(Aeivercliente){aeivercliente}
[Tabelas Gerais]<Cliente>(Aeialterarcliente){aeialterarcliente}
[Tabelas Gerais]<Cliente>(Aeiimprimircliente){aeiimprimircliente}
[Tabelas Gerais]<Cliente>(Aeiexcluircliente){aeiexcluircliente}
[Tabelas Gerais]<Cliente>(Aeiincluircliente){aeiincluircliente}   &VM
[Tabelas Gerais]<Cliente>(Aeiclientevercodigo){aeiclientevercodigo}
[Tabelas Gerais]<Cliente>(Ver cliente de outro vendedor){cliveroutrovendedor}#T   &VM
[Tabelas Gerais]<Cliente>(Clientealterarcampos){clientealterarcampos}
[Tabelas Gerais]<Desconto por convênio>(Conveniodesconto)|Ver!{conveniodescontover}
[Tabelas Gerais]<Desconto por convênio>(Conveniodesconto)|Alterar!{conveniodescontoalterar}
[Tabelas Gerais]<Desconto por convênio>(Conveniodesconto)|Excluir!{conveniodescontoexcluir}
[Tabelas Gerais]<Desconto por convênio>(Conveniodesconto)|Incluir!{conveniodescontoincluir}
[Tabelas Gerais]<Cliente Potencial>(Clientepotencial)|Ver!{clientepotencialver}
[Tabelas Gerais]<Cliente Potencial>(Clientepotencial)|Alterar!{clientepotencialalterar}
[Tabelas Gerais]<Cliente Potencial>(Clientepotencial)|Imprimir!{clientepotencialimprimir}
[Tabelas Gerais]<Cliente Potencial>(Clientepotencial)|Excluir!{clientepotencialexcluir}
[Tabelas Gerais]<Cliente Potencial>(Clientepotencial)|Incluir!{clientepotencialincluir}   &VM
[Tabelas Gerais]<Cliente Potencial>(Clientepotencialconverter){clientepotencialconverter}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tiposervico)|Ver!{tiposervicover}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tiposervico)|Excluir!{tiposervicoexcluir}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tiposervico)|Imprimir!{tiposervicoimprimir}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tiposervico)|Alterar!{tiposervicoalterar}
[Tabelas Gerais]<Situação, Tipo Serviço, Motivo>(Tiposervico)|Incluir!{tiposervicoincluir}
[Tabelas Gerais]<Estado>(Estado)|Ver!{estadover}
[Tabelas Gerais]<Estado>(Estado)|Incluir!{estadoincluir}
[Tabelas Gerais]<Estado>(Estado)|Imprimir!{estadoimprimir}
[Tabelas Gerais]<Estado>(Estado)|Excluir!{estadoexcluir}
[Tabelas Gerais]<Estado>(Estado)|Alterar!{estadoalterar}
[Tabelas Gerais]<Doutor>(Doutor)|Ver!{Doutorver}
[Tabelas Gerais]<Doutor>(Doutor)|Alterar!{Doutoralterar}
[Tabelas Gerais]<Doutor>(Doutor)|Imprimir!{Doutorimprimir}
[Tabelas Gerais]<Doutor>(Doutor)|Excluir!{Doutorexcluir}
[Tabelas Gerais]<Doutor>(Doutor)|Incluir!{Doutorincluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Ver!{vendedorver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Alterar!{vendedoralterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Imprimir!{vendedorimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Excluir!{vendedorexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedor)|Incluir!{vendedorincluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Complemento)|Ver!{vendedorcomplementover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorcomplemento)|Alterar!{vendedorcomplementoalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorparlenk)|Ver!{vendedorparlenkver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorparlenk)|Alterar!{vendedorparlenkalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoroperacional)|Ver!{vendedoroperacionalver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoroperacional)|Alterar!{vendedoroperacionalalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorpontoeletronico)|Ver!{vendedorpontoeletronicover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorpontoeletronico)|Alterar!{vendedorpontoeletronicoalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorobservacao)|Ver!{vendedorobservacaover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorobservacao)|Alterar!{vendedorobservacaoalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorinternet)|Ver!{vendedorinternetver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorinternet)|Alterar!{vendedorinternetalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorempresa)|Ver!{vendedorempresaver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorempresa)|Alterar!{vendedorempresaalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorfoto)|Alterar!{vendedorfotoalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoratividadeacesso){vendedoratividadeacesso}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoratividade)|Alterar!{vendedoratividadealterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoratividade)|Imprimir!{vendedoratividadeimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoratividade)|Excluir!{vendedoratividadeexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedoratividade)|Incluir!{vendedoratividadeincluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorrotina)|Ver!{vendedorrotinaver}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorrotina)|Alterar!{vendedorrotinaalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorrotina)|Imprimir!{vendedorrotinaimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorrotina)|Excluir!{vendedorrotinaexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorrotina)|Incluir!{vendedorrotinaincluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorsalario)|Ver!{vendedorsalariover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorgruposalario)|Ver!{vendedorgruposalariover}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorgruposalario)|Alterar!{vendedorgruposalarioalterar}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorgruposalario)|Imprimir!{vendedorgruposalarioimprimir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorgruposalario)|Excluir!{vendedorgruposalarioexcluir}
[Tabelas Gerais]<Vendedor/Funcionário>(Vendedorgruposalario)|Incluir!{vendedorgruposalarioincluir}
[Tabelas Gerais]<Fornecedor>(Fornecedor)|Ver!{fornecedorver}
[Tabelas Gerais]<Fornecedor>(Aeialterarfornec){aeialterarfornec}
[Tabelas Gerais]<Fornecedor>(Aeiimprimirfornec){aeiimprimirfornec}
[Tabelas Gerais]<Fornecedor>(Aeiexcluirfornec){aeiexcluirfornec}
[Tabelas Gerais]<Fornecedor>(Aeiincluirfornec){aeiincluirfornec}
[Tabelas Gerais]<Dolar>(Dolar)|Ver!{dolarver}
[Tabelas Gerais]<Dolar>(Dolar)|Alterar!{dolaralterar}
[Tabelas Gerais]<Dolar>(Dolar)|Imprimir!{dolarimprimir}
[Tabelas Gerais]<Dolar>(Dolar)|Excluir!{dolarexcluir}
[Tabelas Gerais]<Dolar>(Dolar)|Incluir!{dolarincluir}
[Tabelas Gerais]<Empresa>(Empresa)|Ver!{empresaver}
[Tabelas Gerais]<Empresa>(Empresa)|Alterar!{empresaalterar}
[Tabelas Gerais]<Empresa>(Empresa)|Imprimir!{empresaimprimir}
[Tabelas Gerais]<Empresa>(Empresa)|Excluir!{empresaexcluir}
[Tabelas Gerais]<Empresa>(Empresa)|Incluir!{empresaincluir}
[Tabelas Gerais]<Forma de Pagamento>(Formapagamento)|Ver!{formapagamentover}
[Tabelas Gerais]<Forma de Pagamento>(Cpralterarfpagamento){cpralterarfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Cprimprimirfpagamento){cprimprimirfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Cprexcluirfpagamento){cprexcluirfpagamento}
[Tabelas Gerais]<Forma de Pagamento>(Cprincluirfpagamento){cprincluirfpagamento}
[Zefra]<Receita retida>(Zefradocumento)|Ver!{zefradocumentover}#T
[Zefra]<Receita retida>(Zefradocumento)|Incluir!{zefradocumentoincluir}#T
[Zefra]<Receita retida>(Zefradocumento)|Alterar!{zefradocumentoalterar}#T
[Zefra]<Receita retida>(Zefradocumento)|Excluir!{zefradocumentoexcluir}#T
[Zefra]<Receita retida>(Zefraorgao)|Ver!{zefraorgaover}#T
[Zefra]<Receita retida>(Zefraorgao)|Incluir!{zefraorgaoincluir}#T
[Zefra]<Receita retida>(Zefraorgao)|Alterar!{zefraorgaoalterar}#T
[Zefra]<Receita retida>(Zefraorgao)|Excluir!{zefraorgaoexcluir}#T
[Zefra]<Receita retida>(Zefrareceitaretida)|Ver!{zefrareceitaretidaver}
[Zefra]<Frente de Caixa>(Zefracaixa)|Ver!{Zefracaixaver}
[Zefra]<Balcão>(Zefrabalcao)|Ver!{zefrabalcaover}
[Ponto Eletrônico]<Administração de Ponto>(Pontoeletronicoadministracao){pontoeletronicoadministracao}
[Ponto Eletrônico]<Administração de Ponto>(Pontoeletronicoadministracao)|Alterar!{pontoeletronicoadministracaoalterar}#F
[Ponto Eletrônico]<Administração de Ponto>(Pontoeletronicoalterarprevisto){pontoeletronicoalterarprevisto}#F
[Ponto Eletrônico]<Tabela de Ocorrência>(Pontoeletronicoocorrencia)|Ver!{pontoeletronicoocorrenciaver}
[Ponto Eletrônico]<Tabela de Ocorrência>(Pontoeletronicoocorrencia)|Alterar!{pontoeletronicoocorrenciaalterar}
[Ponto Eletrônico]<Tabela de Ocorrência>(Pontoeletronicoocorrencia)|Excluir!{pontoeletronicoocorrenciaexcluir}
[Ponto Eletrônico]<Tabela de Ocorrência>(Pontoeletronicoocorrencia)|Incluir!{pontoeletronicoocorrenciaincluir}
[Revenda]<Acesso>(Revenda)|Ver!{revendaver}
[Revenda]<Acesso>(Revenda)|Incluir!{revendaincluir}
[Revenda]<Acesso>(Revenda)|Excluir!{revendaexcluir}
[Revenda]<Acesso>(Revenda)|Alterar!{revendaalterar}
[Revenda]<Acesso>(Revenda)|Imprimir!{revendaimprimir}
[Revenda]<Acesso>(Revendadireitos)|Ver!{revendadireitosver}#F
[Revenda]<Acesso>(Revendaveroutras){revendaveroutras}#F
[Revenda]<Acesso>(Revendadebitos)|Ver!{revendadebitosver}#F
[Revenda]<Acesso>(Revendacliente)|Ver!{revendaclientever}#F
[Revenda]<Acesso>(Revendacontrato)|Ver!{revendacontratover}#F
[Revenda]<Acesso>(Revendadesempenho)|Ver!{revendadesempenhover}#F
[Troper]<Tabelas>(Troperalerta)|Ver!{troperalertaver}
[Troper]<Tabelas>(Troperalerta)|Alterar!{troperalertaalterar}
[Troper]<Tabelas>(Troperalerta)|Imprimir!{troperalertaimprimir}
[Troper]<Tabelas>(Troperalerta)|Excluir!{troperalertaexcluir}
[Troper]<Tabelas>(Troperalerta)|Incluir!{troperalertaincluir}
[Troper]<Tabelas>(Tropertecnicoresultado)|Ver!{tropertecnicoresultadover}
[Troper]<Tabelas>(Tropertecnicoresultado)|Alterar!{tropertecnicoresultadoalterar}
[Troper]<Tabelas>(Tropertecnicoresultado)|Imprimir!{tropertecnicoresultadoimprimir}
[Troper]<Tabelas>(Tropertecnicoresultado)|Excluir!{tropertecnicoresultadoexcluir}
[Troper]<Tabelas>(Tropertecnicoresultado)|Incluir!{tropertecnicoresultadoincluir}
[Troper]<Resultado de Atendimento>(Troperatendimentoresultado)|Ver!{troperatendimentoresultadover}
[Troper]<Resultado de Atendimento>(Troperatendimentoresultado)|Alterar!{troperatendimentoresultadoalterar}
[Troper]<Resultado de Atendimento>(Troperatendimentoresultado)|Imprimir!{troperatendimentoresultadoimprimir}
[Troper]<Resultado de Atendimento>(Troperatendimentoresultado)|Excluir!{troperatendimentoresultadoexcluir}
[Troper]<Resultado de Atendimento>(Troperatendimentoresultado)|Incluir!{troperatendimentoresultadoincluir}
[Utilitários]<Técnico>(Systemrede){systemrede}
[Utilitários]<Técnico>(Systemsql){systemsql}
[Utilitários]<Técnico>(Utilitariofazerbackup){utilitariofazerbackup}
[Utilitários]<Técnico>(Utilitariorestaurarbackup){utilitariorestaurarbackup}
[Utilitários]<Técnico>(Verlog){verlog}
[Utilitários]<Técnico>(Utilitarioconfigurar){utilitarioconfigurar}
[Utilitários]<Técnico>(Utilitariocapturarempresa){utilitariocapturarempresa}
[Utilitários]<Técnico>(Utilitarioativar){utilitarioativar}
[Utilitários]<Técnico>(Utilitarioarquivar){utilitarioarquivar}
[Utilitários]<Técnico>(Acessar Direitos de Usuários){utilitariodireitos}
[Utilitários]<Técnico>(Utilitarioimportartxt){utilitarioimportartxt}
[Utilitários]<Técnico>(Utilitarioftp){utilitarioftp}
[Estoque]<Cadastro de Estoque>(Estoqueconfigestoque){estoqueconfigestoque}
[Estoque]<Cadastro de Estoque>(Estverestoque){estverestoque}
[Estoque]<Cadastro de Estoque>(Vercustos){vercustos}
[Estoque]<Cadastro de Estoque>(Estimprimirestoque){estimprimirestoque}
[Estoque]<Cadastro de Estoque>(Excluir Itens){estexcluirestoque}
[Estoque]<Cadastro de Estoque>(Incluir Itens){estincluirestoque}
[Estoque]<Cadastro de Estoque>(Alterar)|Preços!{estalterarpreco}
[Estoque]<Cadastro de Estoque>(Alterar)|Itens!{estalterarestoque}
[Estoque]<Cadastro de Estoque>(Alterar)|Saldo Mínimo!{estalterarminimo}
[Estoque]<Cadastro de Estoque>(Alterar)|Preço de Custo!{estalterarprecocusto}#F
[Estoque]<Cadastro de Estoque>(Alterar)|Custo médio!{estalterarcustomedio}#F
[Estoque]<Cadastro de Estoque>(Estreferencia)|Ver!{estreferenciaver}
[Estoque]<Cadastro de Estoque>(Estreferencia)|Incluir!{estreferenciaincluir}
[Estoque]<Cadastro de Estoque>(Estreferencia)|Excluir!{estreferenciaexcluir}
[Estoque]<Tabelas>(Verunidade){verunidade}
[Estoque]<Tabelas>(Incluirunidade){incluirunidade}#T
[Estoque]<Tabelas>(Alterarunidade){alterarunidade}#T
[Estoque]<Tabelas>(Imprimirunidade){imprimirunidade}#T
[Estoque]<Tabelas>(Excluirunidade){excluirunidade}#T
[Estoque]<Tabelas>(Tabelaestoquepromocao){tabelaestoquepromocao}
[Estoque]<Tabelas>(Generoitem)|Ver!{generoitemver}
[Estoque]<Tabelas>(Generoitem)|Incluir!{generoitemincluir}
[Estoque]<Tabelas>(Generoitem)|Alterar!{generoitemalterar}
[Estoque]<Tabelas>(Generoitem)|Imprimir!{generoitemimprimir}
[Estoque]<Tabelas>(Generoitem)|Excluir!{generoitemexcluir}
[Estoque]<Tabelas>(Pisservico)|Ver!{pisservicover}
[Estoque]<Tabelas>(Pisservico)|Incluir!{pisservicoincluir}
[Estoque]<Tabelas>(Pisservico)|Alterar!{pisservicoalterar}
[Estoque]<Tabelas>(Pisservico)|Imprimir!{pisservicoimprimir}
[Estoque]<Tabelas>(Pisservico)|Excluir!{pisservicoexcluir}
[Estoque]<Tabelas>(Piscredito)|Ver!{piscreditover}
[Estoque]<Tabelas>(Piscredito)|Incluir!{piscreditoincluir}
[Estoque]<Tabelas>(Piscredito)|Alterar!{piscreditoalterar}
[Estoque]<Tabelas>(Piscredito)|Imprimir!{piscreditoimprimir}
[Estoque]<Tabelas>(Piscredito)|Excluir!{piscreditoexcluir}
[Estoque]<Tabelas>(Pisretencao)|Ver!{pisretencaover}
[Estoque]<Tabelas>(Pisretencao)|Incluir!{pisretencaoincluir}
[Estoque]<Tabelas>(Pisretencao)|Alterar!{pisretencaoalterar}
[Estoque]<Tabelas>(Pisretencao)|Imprimir!{pisretencaoimprimir}
[Estoque]<Tabelas>(Pisretencao)|Excluir!{pisretencaoexcluir}
[Estoque]<Tabelas>(Pisanp)|Ver!{pisanpver}
[Estoque]<Tabelas>(Pisanp)|Incluir!{pisanpincluir}
[Estoque]<Tabelas>(Pisanp)|Alterar!{pisanpalterar}
[Estoque]<Tabelas>(Pisanp)|Imprimir!{pisanpimprimir}
[Estoque]<Tabelas>(Pisanp)|Excluir!{pisanpexcluir}
[Estoque]<Tabelas>(Piscofins)|Ver!{piscofinsver}
[Estoque]<Tabelas>(Piscofins)|Incluir!{piscofinsincluir}
[Estoque]<Tabelas>(Piscofins)|Alterar!{piscofinsalterar}
[Estoque]<Tabelas>(Piscofins)|Imprimir!{piscofinsimprimir}
[Estoque]<Tabelas>(Piscofins)|Excluir!{piscofinsexcluir}
[Estoque]<Tabelas>(Ipi)|Ver!{ipiver}#F
[Estoque]<Tabelas>(Ipi)|Incluir!{ipiincluir}#F
[Estoque]<Tabelas>(Ipi)|Alterar!{ipialterar}#F
[Estoque]<Tabelas>(Ipi)|Excluir!{ipiexcluir}#F
[Estoque]<Tabelas>(Estoquemultiplo)|Ver!{estoquemultiplover}
[Estoque]<Tabelas>(Estoquemultiplo)|Incluir!{estoquemultiploincluir}
[Estoque]<Tabelas>(Estoquemultiplo)|Excluir!{estoquemultiploexcluir}
[Estoque]<Tabelas>(Estoquemultiplo)|Alterar!{estoquemultiploalterar}
[Estoque]<Tabelas>(Estoquemultiplo)|Imprimir!{estoquemultiploimprimir}
[Estoque]<Tabelas>(Grade)|Incluir!{gradeincluir}#T
[Estoque]<Tabelas>(Grade)|Alterar!{gradealterar}#T
[Estoque]<Tabelas>(Grade)|Excluir!{gradeexcluir}#T
[Estoque]<Tabelas>(Gradedesc1)|Ver!{gradedesc1ver}
[Estoque]<Tabelas>(Gradedesc1)|Incluir!{gradedesc1incluir}#T
[Estoque]<Tabelas>(Gradedesc1)|Alterar!{gradedesc1alterar}#T
[Estoque]<Tabelas>(Gradedesc1)|Excluir!{gradedesc1excluir}#T
[Estoque]<Tabelas>(Gradedesc2)|Ver!{gradedesc2ver}
[Estoque]<Tabelas>(Gradedesc2)|Incluir!{gradedesc2incluir}#T
[Estoque]<Tabelas>(Gradedesc2)|Alterar!{gradedesc2alterar}#T
[Estoque]<Tabelas>(Gradedesc2)|Excluir!{gradedesc2excluir}#T
[Estoque]<Tabelas>(Vergrupo){vergrupo}
[Estoque]<Tabelas>(Grupo)|Incluir!{grupoincluir}#T
[Estoque]<Tabelas>(Grupo)|Alterar!{grupoalterar}#T
[Estoque]<Tabelas>(Grupo)|Imprimir!{grupoimprimir}#T
[Estoque]<Tabelas>(Grupo)|Excluir!{grupoexcluir}#T
[Estoque]<Tabelas>(Versubgrupo){versubgrupo}
[Estoque]<Tabelas>(Subgrupo)|Incluir!{subgrupoincluir}#T
[Estoque]<Tabelas>(Subgrupo)|Alterar!{subgrupoalterar}#T
[Estoque]<Tabelas>(Subgrupo)|Imprimir!{subgrupoimprimir}#T
[Estoque]<Tabelas>(Subgrupo)|Excluir!{subgrupoexcluir}#T
[Estoque]<Tabelas>(Grusub)|Ver!{grusubver}
[Estoque]<Tabelas>(Grusub)|Incluir!{grusubincluir}
[Estoque]<Tabelas>(Grusub)|Alterar!{grusubalterar}
[Estoque]<Tabelas>(Grusub)|Imprimir!{grusubimprimir}
[Estoque]<Tabelas>(Grusub)|Excluir!{grusubexcluir}
[Estoque]<Tabelas>(Vernatureza){vernatureza}
[Estoque]<Tabelas>(Vertributo){vertributo}
[Estoque]<Tabelas>(Tributo)|Alterar!{tributoalterar}
[Estoque]<Tabelas>(Tributo)|Excluir!{tributoexcluir}
[Estoque]<Tabelas>(Tributo)|Incluir!{tributoincluir}
[Estoque]<Tabelas>(Verextra1){verextra1}
[Estoque]<Tabelas>(Verextra2){verextra2}
[Estoque]<Tabelas>(Verextra3){verextra3}
[Estoque]<CFe Sat>(Cfesat)|Ver!{cfesatver}
[Estoque]<CFe Sat>(Cfesatre)|Imprimir!{cfesatreimprimir}#T
[Estoque]<CFe Sat>(Cfesatcomcertificado){cfesatcomcertificado}#F
[Estoque]<CFe Sat>(Cfesatassociarass){cfesatassociarass}#F
[Estoque]<CFe Sat>(Cfesatcancelavenda){cfesatcancelavenda}#T
[Estoque]<CFe Sat>(Cfesatbloquear){cfesatbloquear}#F
[Estoque]<CFe Sat>(Cfesatdesbloquear){cfesatdesbloquear}#F
[Estoque]<CFe Sat>(Cfesatatualizasoft){cfesatatualizasoft}#F
[Estoque]<CFe Sat>(Cfesattrocacodigo){cfesattrocacodigo}#F
[Estoque]<CFe Sat>(Cfesatconfigurar){cfesatconfigurar}#T
[Estoque]<Geral>(Estoqueunirvendas){estoqueunirvendas}
[Estoque]<Geral>(Contagem)|Ver!{contagemver}
[Estoque]<Geral>(Verajusteestoque){verajusteestoque}
[Estoque]<Geral>(Verajusteprecoestoque){verajusteprecoestoque}#F
[Estoque]<Geral>(Versintegra){versintegra}#T
[Estoque]<Geral>(Estoquetransfere){estoquetransfere}
[Estoque]<Kit de Produtos>(Verkit){verkit}
[Estoque]<Kit de Produtos>(Alterarkit){alterarkit}
[Estoque]<Kit de Produtos>(Excluirkit){excluirkit}
[Estoque]<Kit de Produtos>(Imprimirkit){imprimirkit}
[Estoque]<Kit de Produtos>(Incluirkit){incluirkit}
[Estoque]<Movimento>(Estverprodutos){estverprodutos}
[Estoque]<Movimento>(Emitirrecibo){emitirrecibo}
[Estoque]<Movimento>(Movimento)|Ver!{movimentover}
[Estoque]<Movimento>(Movimentoemissao)|Alterar!{movimentoemissaoalterar}#F
[Estoque]<Movimento>(Comissaoverper){comissaoverper}
[Estoque]<Movimento>(Comissaoalterarper){comissaoalterarper}#T
[Estoque]<Movimento>(Naturezaaltera){naturezaaltera}
[Estoque]<Movimento>(Movimentoobjetoaltera){movimentoobjetoaltera}
[Estoque]<Movimento>(Movimentoexcluiritem){movimentoexcluiritem}
[Estoque]<Movimento>(Movimentovendedorlogin)|Ver!{movimentovendedorloginver}#T
[Estoque]<Movimento>(Movimentooutros)|Ver!{movimentooutrosver}#T
[Estoque]<Movimento>(Liberadescontomovimentosuperior){liberadescontomovimentosuperior}   &VM
[Estoque]<Movimento>(Movimentolancarpagamento){movimentolancarpagamento}#T
[Estoque]<Movimento>(Movimentogerarboleto){movimentogerarboleto}#T
[Estoque]<Movimento>(Cortevidro)|Ver!{cortevidrover}
[Estoque]<Movimento>(Vendaimpnfe){vendaimpnfe}#F   &VM
[Estoque]<Movimento>(Alterarnumeronotafiscal){alterarnumeronotafiscal}
[Estoque]<Movimento>(Movimentoescolherprecocusto){movimentoescolherprecocusto}#F
[Estoque]<Movimento>(Movimentoescolherprecocompra){movimentoescolherprecocompra}#F
[Estoque]<Movimento>(Movimentoescolherprecorevenda){movimentoescolherprecorevenda}#T
[Estoque]<Movimento>(Movimentoescolherprecopromocao){movimentoescolherprecopromocao}#T
[Estoque]<Movimento>(Movimentoescolherprecopromocaorevenda){movimentoescolherprecopromocaorevenda}#T
[Estoque]<Movimento>(MovimentoPagAlteraDocumento){movimentoPagAlteraDocumento}#F
[Estoque]<Movimento>(Venda)|Ver!{vendaver}   &VM
[Estoque]<Movimento>(Vendaconverter){vendaconverter}#T
[Estoque]<Movimento>(Vendaexcluirfinanceiro){vendaexcluirfinanceiro}#F
[Estoque]<Movimento>(Venda)|Imprimir!{vendaimprimir}
[Estoque]<Movimento>(Venda)|Excluir!{vendaexcluir}
[Estoque]<Movimento>(Movimentovendaexcluiritem){movimentovendaexcluiritem}
[Estoque]<Movimento>(Venda)|Incluir!{vendaincluir}   &VM
[Estoque]<Movimento>(Venda)|Alterar!{vendaalterar}
[Estoque]<Movimento>(Vendaretroativo)|Alterar!{vendaretroativoalterar}#T
[Estoque]<Movimento>(Vendacancelar){vendacancelar}
[Estoque]<Movimento>(Vendaretroativo){vendaretroativo}
[Estoque]<Movimento>(Vendamudaantigo){vendamudaantigo}
[Estoque]<Movimento>(Vendavalor){vendavalor}   &VM
[Estoque]<Movimento>(Vendaalterarvendedor){vendaalterarvendedor}
[Estoque]<Movimento>(Vendahistorico){vendahistorico}
[Estoque]<Movimento>(Vendaexpedicao){vendaexpedicao}
[Estoque]<Movimento>(Vendamudavendapaga){vendamudavendapaga}
[Estoque]<Movimento>(Vendaalteralivre){vendaalteralivre}#T
[Estoque]<Movimento>(Vendanumeroserie){vendanumeroserie}#T
[Estoque]<Movimento>(Os)|Ver!{osver}   &VM
[Estoque]<Movimento>(Ordemservicoexcluirfinanceiro){ordemservicoexcluirfinanceiro}#F
[Estoque]<Movimento>(Os)|Excluir!{osexcluir}
[Estoque]<Movimento>(Movimentoosexcluiritem){movimentoosexcluiritem}
[Estoque]<Movimento>(Os)|Imprimir!{osimprimir}
[Estoque]<Movimento>(Os)|Alterar!{osalterar}
[Estoque]<Movimento>(Osretroativo)|Alterar!{osretroativoalterar}#T
[Estoque]<Movimento>(Osalterarvendedor){osalterarvendedor}
[Estoque]<Movimento>(Os)|Incluir!{osincluir}   &VM
[Estoque]<Movimento>(Oscancelar){oscancelar}
[Estoque]<Movimento>(Osmudaantigo){osmudaantigo}
[Estoque]<Movimento>(Osexpedicao){osexpedicao}
[Estoque]<Movimento>(Osalteravalor){osalteravalor}   &VM
[Estoque]<Movimento>(Osretroativo){osretroativo}
[Estoque]<Movimento>(Osalterarinicioservico){osalterarinicioservico}
[Estoque]<Movimento>(Osalterarfimservico){osalterarfimservico}
[Estoque]<Movimento>(Cancelada)|Ver!{canceladaver}
[Estoque]<Movimento>(Cancelada)|Imprimir!{canceladaimprimir}
[Estoque]<Movimento>(Cancelada)|Excluir!{canceladaexcluir}
[Estoque]<Movimento>(Movimentovendacanceladaexcluiritem){movimentovendacanceladaexcluiritem}
[Estoque]<Movimento>(Canceladaretroativo){canceladaretroativo}
[Estoque]<Movimento>(Consignacao)|Ver!{consignacaover}
[Estoque]<Movimento>(Consignacaoconverter){consignacaoconverter}#T
[Estoque]<Movimento>(Vendaconsignadaexcluirfinanceiro){vendaconsignadaexcluirfinanceiro}#F
[Estoque]<Movimento>(Consignacao)|Imprimir!{consignacaoimprimir}
[Estoque]<Movimento>(Consignacao)|Excluir!{consignacaoexcluir}
[Estoque]<Movimento>(Movimentoconsignacaoexcluiritem){movimentoconsignacaoexcluiritem}
[Estoque]<Movimento>(Consignacao)|Incluir!{consignacaoincluir}
[Estoque]<Movimento>(Consignacaocancelar){consignacaocancelar}
[Estoque]<Movimento>(Consignacao)|Alterar!{consignacaoalterar}
[Estoque]<Movimento>(Consignacaoretroativo){consignacaoretroativo}
[Estoque]<Movimento>(Consignacaomudaantigo){consignacaomudaantigo}
[Estoque]<Movimento>(Consignacaoalteravalor){consignacaoalteravalor}
[Estoque]<Movimento>(Locacao)|Ver!{locacaover}
[Estoque]<Movimento>(Locacaoconverter){locacaoconverter}#T
[Estoque]<Movimento>(Locacaoexcluirfinanceiro){locacaoexcluirfinanceiro}#F
[Estoque]<Movimento>(Locacao)|Imprimir!{locacaoimprimir}
[Estoque]<Movimento>(Locacao)|Excluir!{locacaoexcluir}
[Estoque]<Movimento>(Locacaoexcluiritem){locacaoexcluiritem}
[Estoque]<Movimento>(Locacao)|Incluir!{locacaoincluir}
[Estoque]<Movimento>(Locacaocancelar){locacaocancelar}
[Estoque]<Movimento>(Locacao)|Alterar!{locacaoalterar}
[Estoque]<Movimento>(Locacaoretroativo){locacaoretroativo}
[Estoque]<Movimento>(Locacaomudaantigo){locacaomudaantigo}
[Estoque]<Movimento>(Locacaoalteravalor){locacaoalteravalor}
[Estoque]<Movimento>(Teste)|Ver!{Testever}#T
[Estoque]<Movimento>(Pedido)|Ver!{pedidover}
[Estoque]<Movimento>(Pedidoconverter){pedidoconverter}#T
[Estoque]<Movimento>(Pedidoexcluirfinanceiro){pedidoexcluirfinanceiro}#F
[Estoque]<Movimento>(Pedido)|Excluir!{pedidoexcluir}
[Estoque]<Movimento>(Movimentopedidoexcluiritem){movimentopedidoexcluiritem}
[Estoque]<Movimento>(Pedido)|Imprimir!{pedidoimprimir}
[Estoque]<Movimento>(Pedido)|Alterar!{pedidoalterar}
[Estoque]<Movimento>(Pedido)|Incluir!{pedidoincluir}
[Estoque]<Movimento>(Pedidocancelar){pedidocancelar}
[Estoque]<Movimento>(Pedidomudaantigo){pedidomudaantigo}
[Estoque]<Movimento>(Pedidoalterarvendedor){pedidoalterarvendedor}
[Estoque]<Movimento>(Pedidoretroativo){pedidoretroativo}
[Estoque]<Movimento>(Pedidovalor){pedidovalor}
[Estoque]<Movimento>(Pedidohistorico){pedidohistorico}
[Estoque]<Movimento>(Pedidonumeroserie){pedidonumeroserie}#T
[Estoque]<Movimento>(Prepedido)|Ver!{prepedidover}
[Estoque]<Movimento>(Prepedidoconverter){prepedidoconverter}#T
[Estoque]<Movimento>(Prepedidoexcluirfinanceiro){prepedidoexcluirfinanceiro}#F
[Estoque]<Movimento>(Prepedido)|Imprimir!{prepedidoimprimir}
[Estoque]<Movimento>(Prepedido)|Excluir!{prepedidoexcluir}
[Estoque]<Movimento>(Movimentoprepedidoexcluiritem){movimentoprepedidoexcluiritem}
[Estoque]<Movimento>(Prepedido)|Incluir!{prepedidoincluir}
[Estoque]<Movimento>(Prepedidocancelar){prepedidocancelar}
[Estoque]<Movimento>(Prepedidopagar){prepedidopagar}
[Estoque]<Movimento>(Prepedidoalterarvendedor){prepedidoalterarvendedor}
[Estoque]<Movimento>(Prepedido)|Alterar!{prepedidoalterar}
[Estoque]<Movimento>(Prepedidovalor){prepedidovalor}
[Estoque]<Movimento>(Prepedidodata){prepedidodata}
[Estoque]<Movimento>(Transportes)|Ver!{transportesver}
[Estoque]<Movimento>(Transportes)|Imprimir!{transportesimprimir}
[Estoque]<Movimento>(Transportes)|Excluir!{transportesexcluir}
[Estoque]<Movimento>(Movimentotransportesexcluiritem){movimentotransportesexcluiritem}
[Estoque]<Movimento>(Transportes)|Incluir!{transportesincluir}
[Estoque]<Movimento>(Transportes)|Alterar!{transportesalterar}
[Estoque]<Movimento>(Transportescancelar){transportescancelar}
[Estoque]<Movimento>(Transportesretroativo){transportesretroativo}
[Estoque]<Movimento>(Transportesmudaantigo){transportesmudaantigo}
[Estoque]<Movimento>(Transportesalteravalor){transportesalteravalor}
[Estoque]<Movimento>(Frete)|Ver!{fretever}
[Estoque]<Movimento>(Frete)|Imprimir!{freteimprimir}
[Estoque]<Movimento>(Frete)|Excluir!{freteexcluir}
[Estoque]<Movimento>(Movimentofreteexcluiritem){movimentofreteexcluiritem}
[Estoque]<Movimento>(Frete)|Incluir!{freteincluir}
[Estoque]<Movimento>(Frete)|Alterar!{fretealterar}
[Estoque]<Movimento>(Freteretroativo){freteretroativo}
[Estoque]<Movimento>(Fretemudaantigo){fretemudaantigo}
[Estoque]<Movimento>(Fretevalor){fretevalor}
[Estoque]<Movimento>(Fretehistorico){fretehistorico}
[Estoque]<Movimento>(Consumo)|Ver!{consumover}
[Estoque]<Movimento>(Consumo)|Imprimir!{consumoimprimir}
[Estoque]<Movimento>(Consumo)|Excluir!{consumoexcluir}
[Estoque]<Movimento>(Movimentoconsumoexcluiritem){movimentoconsumoexcluiritem}
[Estoque]<Movimento>(Consumo)|Incluir!{consumoincluir}
[Estoque]<Movimento>(Consumo)|Alterar!{consumoalterar}
[Estoque]<Movimento>(Consumoretroativo){consumoretroativo}
[Estoque]<Movimento>(Consumohistorico){consumohistorico}
[Estoque]<Movimento>(Compraconsignada)|Ver!{compraconsignadaver}
[Estoque]<Movimento>(Compraconsignadaexcluirfinanceiro){compraconsignadaexcluirfinanceiro}#F
[Estoque]<Movimento>(Compraconsignada)|Imprimir!{compraconsignadaimprimir}
[Estoque]<Movimento>(Compraconsignada)|Excluir!{compraconsignadaexcluir}
[Estoque]<Movimento>(Movimentocompraconsignadaexcluiritem){movimentocompraconsignadaexcluiritem}
[Estoque]<Movimento>(Compraconsignada)|Incluir!{compraconsignadaincluir}
[Estoque]<Movimento>(Compraconsignada)|Alterar!{compraconsignadaalterar}
[Estoque]<Movimento>(Compraconsignadaretroativo){compraconsignadaretroativo}
[Estoque]<Movimento>(Compraconsignadamudaantigo){compraconsignadamudaantigo}
[Estoque]<Movimento>(Compraconsignadavalor){compraconsignadavalor}
[Estoque]<Movimento>(Compraconsignadahistorico){compraconsignadahistorico}
[Estoque]<Movimento>(Orcamento)|Ver!{orcamentover}   &VM
[Estoque]<Movimento>(Orcamentoexcluirfinanceiro){orcamentoexcluirfinanceiro}#F
[Estoque]<Movimento>(Orcamento)|Imprimir!{orcamentoimprimir}
[Estoque]<Movimento>(Orcamento)|Excluir!{orcamentoexcluir}
[Estoque]<Movimento>(Movimentoorcamentoexcluiritem){movimentoorcamentoexcluiritem}
[Estoque]<Movimento>(Orcamento)|Incluir!{orcamentoincluir}   &VM
[Estoque]<Movimento>(Orcamento)|Alterar!{orcamentoalterar}
[Estoque]<Movimento>(Orcamentoretroativo)|Alterar!{orcamentoretroativoalterar}#T
[Estoque]<Movimento>(Orcamentoalterarvendedor){orcamentoalterarvendedor}
[Estoque]<Movimento>(Orcamentolancarpagamento){orcamentolancarpagamento}
[Estoque]<Movimento>(Orcamentoconverter){orcamentoconverter}#T
[Estoque]<Movimento>(Orcamentomudaantigo){orcamentomudaantigo}
[Estoque]<Movimento>(Orcamentovalor){orcamentovalor}   &VM
[Estoque]<Movimento>(Internoent)|Ver!{internoentver}
[Estoque]<Movimento>(Internoent)|Excluir!{internoentexcluir}
[Estoque]<Movimento>(Movimentoentradainternaexcluiritem){movimentoentradainternaexcluiritem}
[Estoque]<Movimento>(Internoent)|Imprimir!{internoentimprimir}
[Estoque]<Movimento>(Internoent)|Alterar!{internoentalterar}
[Estoque]<Movimento>(Internoent)|Incluir!{internoentincluir}
[Estoque]<Movimento>(Internoentmudaantigo){internoentmudaantigo}
[Estoque]<Movimento>(Internoentretroativo){internoentretroativo}
[Estoque]<Movimento>(Internoentvalor){internoentvalor}
[Estoque]<Movimento>(Internoenthistorico){internoenthistorico}
[Estoque]<Movimento>(Entradainternanumeroserie){entradainternanumeroserie}#T
[Estoque]<Movimento>(Internosai)|Ver!{internosaiver}
[Estoque]<Movimento>(Saidainternaexcluirfinanceiro){saidainternaexcluirfinanceiro}#F
[Estoque]<Movimento>(Internosai)|Excluir!{internosaiexcluir}
[Estoque]<Movimento>(Movimentosaidainternaexcluiritem){movimentosaidainternaexcluiritem}
[Estoque]<Movimento>(Internosai)|Imprimir!{internosaiimprimir}
[Estoque]<Movimento>(Internosai)|Alterar!{internosaialterar}
[Estoque]<Movimento>(Internosai)|Incluir!{internosaiincluir}
[Estoque]<Movimento>(Internasaimudaantigo){internasaimudaantigo}
[Estoque]<Movimento>(Internasaicancelar){internasaicancelar}
[Estoque]<Movimento>(Internosairetroativo){internosairetroativo}
[Estoque]<Movimento>(Internosaivalor){internosaivalor}
[Estoque]<Movimento>(Internosaihistorico){internosaihistorico}
[Estoque]<Movimento>(Saidainternanumeroserie){saidainternanumeroserie}#T
[Estoque]<Movimento>(Perda)|Ver!{perdaver}
[Estoque]<Movimento>(Perda)|Excluir!{perdaexcluir}
[Estoque]<Movimento>(Perdaexcluiritem){perdaexcluiritem}
[Estoque]<Movimento>(Perda)|Imprimir!{perdaimprimir}
[Estoque]<Movimento>(Perda)|Alterar!{perdaalterar}
[Estoque]<Movimento>(Perda)|Incluir!{perdaincluir}
[Estoque]<Movimento>(Perdaalteradata){perdaalteradata}
[Estoque]<Movimento>(Perdaretroativo){perdaretroativo}
[Estoque]<Movimento>(Perdaalteravalor){perdaalteravalor}
[Estoque]<Movimento>(Perdahistorico){perdahistorico}
[Estoque]<Movimento>(Reserva)|Ver!{reservaver}
[Estoque]<Movimento>(Reserva)|Excluir!{reservaexcluir}
[Estoque]<Movimento>(Reservaconverter){reservaconverter}
[Estoque]<Movimento>(Reservaexcluiritem){reservaexcluiritem}
[Estoque]<Movimento>(Reserva)|Imprimir!{reservaimprimir}
[Estoque]<Movimento>(Reserva)|Alterar!{reservaalterar}
[Estoque]<Movimento>(Reserva)|Incluir!{reservaincluir}
[Estoque]<Movimento>(Reservaalteradata){reservaalteradata}
[Estoque]<Movimento>(Reservacancelada)|Ver!{reservacanceladaver}
[Estoque]<Movimento>(Reservacancelada)|Excluir!{reservacanceladaexcluir}
[Estoque]<Movimento>(Reservacanceladaexcluiritem){reservacanceladaexcluiritem}
[Estoque]<Movimento>(Reservacancelada)|Imprimir!{reservacanceladaimprimir}
[Estoque]<Movimento>(Gradesaida)|Ver!{gradesaidaver}
[Estoque]<Movimento>(Gradesaida)|Excluir!{gradesaidaexcluir}
[Estoque]<Movimento>(Gradesaidaexcluiritem){gradesaidaexcluiritem}
[Estoque]<Movimento>(Gradesaida)|Imprimir!{gradesaidaimprimir}
[Estoque]<Movimento>(Gradesaida)|Alterar!{gradesaidaalterar}
[Estoque]<Movimento>(Gradesaida)|Incluir!{gradesaidaincluir}
[Estoque]<Movimento>(Gradesaidaalteradata){gradesaidaalteradata}
[Estoque]<Movimento>(Gradesaidaretroativo){gradesaidaretroativo}
[Estoque]<Movimento>(Gradesaidaalteravalor){gradesaidaalteravalor}
[Estoque]<Movimento>(Gradesaidahistorico){gradesaidahistorico}
[Estoque]<Movimento>(Gradeentrada)|Ver!{gradeentradaver}
[Estoque]<Movimento>(Gradeentrada)|Excluir!{gradeentradaexcluir}
[Estoque]<Movimento>(Gradeentradaexcluiritem){gradeentradaexcluiritem}
[Estoque]<Movimento>(Gradeentrada)|Imprimir!{gradeentradaimprimir}
[Estoque]<Movimento>(Gradeentrada)|Alterar!{gradeentradaalterar}
[Estoque]<Movimento>(Gradeentrada)|Incluir!{gradeentradaincluir}
[Estoque]<Movimento>(Gradeentradaalteradata){gradeentradaalteradata}
[Estoque]<Movimento>(Gradeentradaretroativo){gradeentradaretroativo}
[Estoque]<Movimento>(Gradeentradaalteravalor){gradeentradaalteravalor}
[Estoque]<Movimento>(Gradeentradahistorico){gradeentradahistorico}
[Estoque]<Movimento>(Devcliente)|Ver!{devclientever}
[Estoque]<Movimento>(Devcliente)|Excluir!{devclienteexcluir}
[Estoque]<Movimento>(Movimentodevolucaoclienteexcluiritem){movimentodevolucaoclienteexcluiritem}
[Estoque]<Movimento>(Devcliente)|Imprimir!{devclienteimprimir}
[Estoque]<Movimento>(Devcliente)|Alterar!{devclientealterar}
[Estoque]<Movimento>(Devcliente)|Incluir!{devclienteincluir}
[Estoque]<Movimento>(Devclientecancelar){devclientecancelar}
[Estoque]<Movimento>(Devclientemudaantigo){devclientemudaantigo}
[Estoque]<Movimento>(Devclienteretroativo){devclienteretroativo}
[Estoque]<Movimento>(Devclientevalor){devclientevalor}
[Estoque]<Movimento>(Devclientehistorico){devclientehistorico}
[Estoque]<Movimento>(Devolucaoclientenumeroserie){devolucaoclientenumeroserie}#T
[Estoque]<Movimento>(Devfornecedor)|Ver!{devfornecedorver}
[Estoque]<Movimento>(Devfornecedor)|Excluir!{devfornecedorexcluir}
[Estoque]<Movimento>(Movimentodevolucaofornecedorexcluiritem){movimentodevolucaofornecedorexcluiritem}
[Estoque]<Movimento>(Devfornecedor)|Imprimir!{devfornecedorimprimir}
[Estoque]<Movimento>(Devfornecedor)|Alterar!{devfornecedoralterar}
[Estoque]<Movimento>(Devfornecedor)|Incluir!{devfornecedorincluir}
[Estoque]<Movimento>(Devfornecedorcancelar){devfornecedorcancelar}
[Estoque]<Movimento>(Devfornecedormudaantigo){devfornecedormudaantigo}
[Estoque]<Movimento>(Devfornecedorvalor){devfornecedorvalor}
[Estoque]<Movimento>(Devfornecedorhistorico){devfornecedorhistorico}
[Estoque]<Movimento>(Devolucaofornecedorretroativo){devolucaofornecedorretroativo}
[Estoque]<Movimento>(Devolucaofornecedornumeroserie){devolucaofornecedornumeroserie}#T
[Estoque]<Movimento>(Moventrega)|Incluir!{moventregaincluir}
[Estoque]<Movimento>(Moventrega)|Alterar!{moventregaalterar}
[Estoque]<Movimento>(Moventrega)|Excluir!{moventregaexcluir}
[Estoque]<Movimento>(Movmontagem)|Incluir!{movmontagemincluir}
[Estoque]<Movimento>(Movmontagem)|Alterar!{movmontagemalterar}
[Estoque]<Movimento>(Movmontagem)|Excluir!{movmontagemexcluir}
[Estoque]<Movimento>(Movassistencia)|Incluir!{movassistenciaincluir}
[Estoque]<Movimento>(Movassistencia)|Alterar!{movassistenciaalterar}
[Estoque]<Movimento>(Movassistencia)|Excluir!{movassistenciaexcluir}
[Estoque]<Movimento>(Movfabrica)|Incluir!{movfabricaincluir}
[Estoque]<Movimento>(Movfabrica)|Alterar!{movfabricaalterar}
[Estoque]<Movimento>(Movfabrica)|Excluir!{movfabricaexcluir}
[Estoque]<Movimento>(Compra)|Ver!{compraver}
[Estoque]<Movimento>(Compraexcluirfinanceiro){compraexcluirfinanceiro}#F
[Estoque]<Movimento>(Compra)|Imprimir!{compraimprimir}
[Estoque]<Movimento>(Compra)|Excluir!{compraexcluir}
[Estoque]<Movimento>(Movimentocompraexcluiritem){movimentocompraexcluiritem}
[Estoque]<Movimento>(Compra)|Incluir!{compraincluir}
[Estoque]<Movimento>(Compra)|Alterar!{compraalterar}
[Estoque]<Movimento>(Compraretroativo){compraretroativo}
[Estoque]<Movimento>(Comprahistorico){comprahistorico}
[Estoque]<Movimento>(Compramudaantigo){compramudaantigo}
[Estoque]<Movimento>(Compravalor){compravalor}
[Estoque]<Movimento>(Compranumeroserie){compranumeroserie}#T
[Estoque]<Movimento>(Compraverprecovenda){compraverprecovenda}
[Estoque]<Movimento>(Compraalterarprecovenda){compraalterarprecovenda}
[Estoque]<Movimento>(Devconsignacao)|Ver!{devconsignacaover}
[Estoque]<Movimento>(Devconsignacaoconverter){devconsignacaoconverter}#T
[Estoque]<Movimento>(Devconsignacao)|Excluir!{devconsignacaoexcluir}
[Estoque]<Movimento>(Movimentodevolucaoconsignacaoexcluiritem){movimentodevolucaoconsignacaoexcluiritem}
[Estoque]<Movimento>(Devconsignacao)|Imprimir!{devconsignacaoimprimir}
[Estoque]<Movimento>(Devconsignacao)|Alterar!{devconsignacaoalterar}
[Estoque]<Movimento>(Devconsignacao)|Incluir!{devconsignacaoincluir}
[Estoque]<Movimento>(Devconsignacaocancelar){devconsignacaocancelar}
[Estoque]<Movimento>(Devconsignacaomudaantigo){devconsignacaomudaantigo}
[Estoque]<Movimento>(Devconsignacaoretroativo){devconsignacaoretroativo}
[Estoque]<Movimento>(Devconsignacaovalor){devconsignacaovalor}
[Estoque]<Movimento>(Devconsignacaohistorico){devconsignacaohistorico}
[Estoque]<Movimento>(Pedidoforn)|Ver!{pedidofornver}
[Estoque]<Movimento>(Pedidofornconverter){pedidofornconverter}#T
[Estoque]<Movimento>(Pedidoforn)|Excluir!{pedidofornexcluir}
[Estoque]<Movimento>(Movimentopedidofornecedorxcluiritem){movimentopedidofornecedorxcluiritem}
[Estoque]<Movimento>(Pedidoforn)|Imprimir!{pedidofornimprimir}
[Estoque]<Movimento>(Pedidoforn)|Alterar!{pedidofornalterar}
[Estoque]<Movimento>(Pedidoforn)|Incluir!{pedidofornincluir}
[Estoque]<Movimento>(Pedidofornmudaantigo){pedidofornmudaantigo}
[Estoque]<Movimento>(Pedidofornretroativo){pedidofornretroativo}
[Estoque]<Movimento>(Pedidofornvalor){pedidofornvalor}
[Estoque]<Movimento>(Expedicao)|Ver!{expedicaover}
[Estoque]<Movimento>(Expedicao)|Excluir!{expedicaoexcluir}
[Estoque]<Movimento>(Movimentoexpedicaoexcluiritem){movimentoexpedicaoexcluiritem}
[Estoque]<Movimento>(Expedicao)|Imprimir!{expedicaoimprimir}
[Estoque]<Movimento>(Expedicao)|Alterar!{expedicaoalterar}
[Estoque]<Movimento>(Expedicaomudaantigo){expedicaomudaantigo}
[Estoque]<Movimento>(Expedicaoretroativo){expedicaoretroativo}
[Estoque]<Movimento>(Expedicaohistorico){expedicaohistorico}
[Estoque]<Nota Fiscal Eletrônica Serviço>(Notaeletronicaservicoacesso){notaeletronicaservicoacesso}#T
[Estoque]<Nota Fiscal Eletrônica>(Notaeletronicaacesso){notaeletronicaacesso}#T
[Estoque]<Nota Fiscal Eletrônica>(Notaeletronicaemitir){notaeletronicaemitir}#F
[Estoque]<Nota Fiscal Eletrônica>(Notaeletronicaconfigurar){notaeletronicaconfigurar}#F
[Estoque]<Nota Fiscal Eletrônica>(Notaeletronicaexcluirdanfe){notaeletronicaexcluirdanfe}#F
[Estoque]<Nota Fiscal Eletrônica>(Notaeletronicaemitirforasequencia){notaeletronicaemitirforasequencia}#F
[Estoque]<Nota Fiscal Eletrônica>(Nfealteraconfigfiscal){nfealteraconfigfiscal}#T
[Estoque]<Nota Fiscal Consumidor>(Nfceacesso){nfceacesso}#T
[Estoque]<Nota Fiscal Consumidor>(Nfceemitir){nfceemitir}#T
[Estoque]<Nota Fiscal Consumidor>(Nfceconfigurar){nfceconfigurar}#T
[Estoque]<Nota Fiscal Consumidor>(Nfceexcluirdanfe){nfceexcluirdanfe}#T
[Estoque]<Nota Fiscal Consumidor>(Nfcealteraconfigfiscal){nfcealteraconfigfiscal}#T
[Estoque]<Certificado digital>(Certificadoalteraconfigfiscal){certificadoalteraconfigfiscal}#T
[Pet clínica]<Atendimento>(Petatendimento)|Ver!{petatendimentover}#T
[Pet clínica]<Atendimento>(Petliberapendenciafinanceira){petliberapendenciafinanceira}#T
[Pet clínica]<Tabela Especialidade>(Especialidadepet)|Ver!{especialidadepetver}#T
[Pet clínica]<Tabela de Raça>(Petraca)|Ver!{petracaver}#T
[Pet clínica]<Tabela de Raça>(Petraca)|Incluir!{petracaincluir}
[Pet clínica]<Tabela de Raça>(Petraca)|Excluir!{petracaexcluir}
[Pet clínica]<Tabela de Raça>(Petraca)|Alterar!{petracaalterar}
[Pet clínica]<Tabela de Pelagem>(Petpelagem)|Ver!{petpelagemver}#T
[Pet clínica]<Tabela de Pelagem>(Petpelagem)|Incluir!{petpelagemincluir}
[Pet clínica]<Tabela de Pelagem>(Petpelagem)|Alterar!{petpelagemalterar}
[Pet clínica]<Tabela de Pelagem>(Petpelagem)|Excluir!{petpelagemexcluir}
[Pet clínica]<Tabela de Pelagem>(Petpelagem)|Imprimir!{petpelagemimprimir}
[Pet clínica]<Tabela de Espécie>(Petespecie)|Ver!{petespeciever}#T
[Pet clínica]<Tabela de Espécie>(Petespecie)|Incluir!{petespecieincluir}
[Pet clínica]<Tabela de Espécie>(Petespecie)|Alterar!{petespeciealterar}
[Pet clínica]<Tabela de Espécie>(Petespecie)|Excluir!{petespecieexcluir}
[Pet clínica]<Tabela de Patologia>(Petpatologia)|Ver!{petpatologiaver}#T
[Pet clínica]<Tabela de Patologia>(Petpatologia)|Incluir!{petpatologiaincluir}
[Pet clínica]<Tabela de Patologia>(Petpatologia)|Alterar!{petpatologiaalterar}
[Pet clínica]<Tabela de Patologia>(Petpatologia)|Excluir!{petpatologiaexcluir}
[Pet clínica]<Tabela de Patologia>(Petpatologia)|Imprimir!{petpatologiaimprimir}
[Pet clínica]<Marcação de Consulta>(Petconsulta)|Ver!{petconsultaver}#T
[Pet clínica]<Cadastro de Veterinário>(Petveterinario)|Ver!{petveterinariover}#T
[Pet clínica]<Cadastro de Veterinário>(Veterinario)|Excluir!{veterinarioexcluir}
[Pet clínica]<Cadastro de Veterinário>(Veterinario)|Incluir!{veterinarioincluir}
[Pet clínica]<Cadastro de Veterinário>(Veterinario)|Alterar!{veterinarioalterar}
[Pet clínica]<Sala de Espera>(Petrecepcao)|Ver!{petrecepcaover}#T
[Pet clínica]<Serviços>(Petservico)|Ver!{petservicover}#T
[Pet clínica]<Serviços>(Petservicoalterarpreco){petservicoalterarpreco}#F
[Pet clínica]<Tabelas>(Petdosevacina)|Ver!{petdosevacinaver}
[Pet clínica]<Tabelas>(Petdosevacina)|Incluir!{petdosevacinaincluir}
[Pet clínica]<Tabelas>(Petdosevacina)|Alterar!{petdosevacinaalterar}
[Pet clínica]<Tabelas>(Petdosevacina)|Excluir!{petdosevacinaexcluir}
[Pet clínica]<Tabelas>(Petvacina)|Ver!{petvacinaver}#T
[Pet clínica]<Tabelas>(Petvacina)|Incluir!{petvacinaincluir}#T
[Pet clínica]<Tabelas>(Petvacina)|Alterar!{petvacinaalterar}#T
[Pet clínica]<Tabelas>(Petvacina)|Excluir!{petvacinaexcluir}#T
[Pet clínica]<Tabelas>(Petvacina)|Imprimir!{petvacinaimprimir}#T
[Pet clínica]<Tabelas>(Petocorrencia)|Ver!{petocorrenciaver}#T
[Pet clínica]<Tabelas>(Petocorrencia)|Incluir!{petocorrenciaincluir}#T
[Pet clínica]<Tabelas>(Petocorrencia)|Alterar!{petocorrenciaalterar}#T
[Pet clínica]<Tabelas>(Petocorrencia)|Excluir!{petocorrenciaexcluir}#T
[Pet clínica]<Tabelas>(Petocorrencia)|Imprimir!{petocorrenciaimprimir}#T
[Pet clínica]<Tabelas>(Petmedicamento)|Ver!{petmedicamentover}
[Pet clínica]<Tabelas>(Petmedicamento)|Incluir!{petmedicamentoincluir}
[Pet clínica]<Tabelas>(Petmedicamento)|Alterar!{petmedicamentoalterar}
[Pet clínica]<Tabelas>(Petmedicamento)|Excluir!{petmedicamentoexcluir}
[Pet clínica]<Tabelas>(Petmedicamento)|Imprimir!{petmedicamentoimprimir}
[Pet clínica]<Tabelas>(Petexame)|Ver!{petexamever}
[Pet clínica]<Tabelas>(Petexame)|Incluir!{petexameincluir}
[Pet clínica]<Tabelas>(Petexame)|Alterar!{petexamealterar}
[Pet clínica]<Tabelas>(Petexame)|Excluir!{petexameexcluir}
[Pet clínica]<Tabelas>(Petsituacao)|Ver!{petsituacaover}
[Pet clínica]<Tabelas>(Petsituacao)|Incluir!{petsituacaoincluir}
[Pet clínica]<Tabelas>(Petsituacao)|Alterar!{petsituacaoalterar}
[Pet clínica]<Tabelas>(Petsituacao)|Excluir!{petsituacaoexcluir}
[Pet clínica]<Tabelas>(Petsituacao)|Imprimir!{petsituacaoimprimir}
[Pet clínica]<Tabelas>(Pethabitacao)|Ver!{pethabitacaover}
[Pet clínica]<Tabelas>(Pethabitacao)|Incluir!{pethabitacaoincluir}
[Pet clínica]<Tabelas>(Pethabitacao)|Alterar!{pethabitacaoalterar}
[Pet clínica]<Tabelas>(Pethabitacao)|Excluir!{pethabitacaoexcluir}
[Pet clínica]<Tabelas>(Petlaboratorio)|Ver!{petlaboratoriover}
[Pet clínica]<Tabelas>(Petlaboratorio)|Incluir!{petlaboratorioincluir}
[Pet clínica]<Tabelas>(Petlaboratorio)|Alterar!{petlaboratorioalterar}
[Pet clínica]<Tabelas>(Petlaboratorio)|Excluir!{petlaboratorioexcluir}
[Pet clínica]<Cadastro de animais>(Petexameanimal)|Ver!{petexameanimalver}
[Pet clínica]<Cadastro de animais>(Petexameanimal)|Incluir!{petexameanimalincluir}
[Pet clínica]<Cadastro de animais>(Petexameanimal)|Alterar!{petexameanimalalterar}
[Pet clínica]<Cadastro de animais>(Petexameanimal)|Excluir!{petexameanimalexcluir}
[Pet clínica]<Cadastro de animais>(Petexameanimal)|Imprimir!{petexameanimalimprimir}
[Pet clínica]<Cadastro de animais>(Petexameanimalfoto)|Ver!{petexameanimalfotover}
[Pet clínica]<Cadastro de animais>(Petexameanimalfoto)|Incluir!{petexameanimalfotoincluir}
[Pet clínica]<Cadastro de animais>(Petexameanimalfoto)|Alterar!{petexameanimalfotoalterar}
[Pet clínica]<Cadastro de animais>(Petexameanimalfoto)|Excluir!{petexameanimalfotoexcluir}
[Pet clínica]<Cadastro de animais>(Petexameanimalfoto)|Imprimir!{petexameanimalfotoimprimir}
[Pet clínica]<Cadastro de animais>(Petanimal)|Ver!{petanimalver}
[Pet clínica]<Cadastro de animais>(Petanimal)|Incluir!{petanimalincluir}
[Pet clínica]<Cadastro de animais>(Petanimal)|Alterar!{petanimalalterar}
[Pet clínica]<Cadastro de animais>(Petanimal)|Excluir!{petanimalexcluir}
[Pet clínica]<Cadastro de animais>(Petanimal)|Imprimir!{petanimalimprimir}
[Pet clínica]<Cadastro de animais>(Petanimalpeso)|Ver!{petanimalpesover}
[Pet clínica]<Cadastro de animais>(Petanimalpeso)|Incluir!{petanimalpesoincluir}
[Pet clínica]<Cadastro de animais>(Petanimalpeso)|Alterar!{petanimalpesoalterar}
[Pet clínica]<Cadastro de animais>(Petanimalpeso)|Excluir!{petanimalpesoexcluir}
[Pet clínica]<Cadastro de animais>(Petanimalpeso)|Imprimir!{petanimalpesoimprimir}
[Gráficos]<Acesso a gráficos gerais>(Grafico)|Ver!{graficover}#T
[Gráficos]<Financeiro>(Grafincomparativoanual){grafincomparativoanual}#T
[Gráficos]<Financeiro>(Grafincomparativosaldo){grafincomparativosaldo}
[Gráficos]<Financeiro>(Grafindistribuicaoentrada){grafindistribuicaoentrada}
[Gráficos]<Financeiro>(Grafindistribuicaosaida){grafindistribuicaosaida}
[Gráficos]<Financeiro>(Grafinsaldoliquido){grafinsaldoliquido}
[Gráficos]<Financeiro>(Grafinprevisaolucro){grafinprevisaolucro}#T
[Gráficos]<Estoque>(Graestcomparativo){graestcomparativo}
[Gráficos]<Estoque>(Graestmelhorvendedor){graestmelhorvendedor}
[Gráficos]<Estoque>(Graestmovimentoanomes){graestmovimentoanomes}
[Gráficos]<Estoque>(Graestmovimentodia){graestmovimentodia}
[Gráficos]<Estoque>(Graestmovimentomidia){graestmovimentomidia}
[Gráficos]<Estoque>(Graestvendapedido){graestvendapedido}
[Gráficos]<Estoque>(Graestvendapedidoatividade){graestvendapedidoatividade}
[Financeiro]<Tabelas>(Cprvercprincipal){cprvercprincipal}
[Financeiro]<Tabelas>(Cprimprimircprincipal){cprimprimircprincipal}
[Financeiro]<Tabelas>(Cprexcluircprincipal){cprexcluircprincipal}
[Financeiro]<Tabelas>(Cprincluircprincipal){cprincluircprincipal}
[Financeiro]<Tabelas>(Cpralterarcprincipal){cpralterarcprincipal}
[Financeiro]<Tabelas>(Cprvercsecundario){cprvercsecundario}
[Financeiro]<Tabelas>(Cprimprimircsecundario){cprimprimircsecundario}
[Financeiro]<Tabelas>(Cprexcluircsecundario){cprexcluircsecundario}
[Financeiro]<Tabelas>(Cprincluircsecundario){cprincluircsecundario}
[Financeiro]<Tabelas>(Cpralterarcsecundario){cpralterarcsecundario}
[Financeiro]<Tabelas>(Cprverprisec){cprverprisec}
[Financeiro]<Tabelas>(Cprimprimirprisec){cprimprimirprisec}
[Financeiro]<Tabelas>(Cprexcluirprisec){cprexcluirprisec}
[Financeiro]<Tabelas>(Cprincluirprisec){cprincluirprisec}
[Financeiro]<Tabelas>(Cpralterarprisec){cpralterarprisec}
[Financeiro]<Tabelas>(Master)|Ver!{masterver}
[Financeiro]<Tabelas>(Master)|Imprimir!{masterimprimir}
[Financeiro]<Tabelas>(Master)|Excluir!{masterexcluir}
[Financeiro]<Tabelas>(Master)|Incluir!{masterincluir}
[Financeiro]<Tabelas>(Master)|Alterar!{masteralterar}
[Financeiro]<Tabelas>(Verrateio){verrateio}
[Financeiro]<Tabelas>(Imprimirrateio){imprimirrateio}
[Financeiro]<Tabelas>(Excluirrateio){excluirrateio}
[Financeiro]<Tabelas>(Incluirrateio){incluirrateio}
[Financeiro]<Tabelas>(Alterarrateio){alterarrateio}
[Financeiro]<Banco>(Cprextrato){cprextrato}
[Financeiro]<Banco>(Cprfazerdoc){cprfazerdoc}
[Financeiro]<Banco>(Cpracessoinvestimento){cpracessoinvestimento}
[Financeiro]<Banco>(Cprverbanco){cprverbanco}
[Financeiro]<Banco>(Cprincluirbanco){cprincluirbanco}
[Financeiro]<Banco>(Cprexcluirbanco){cprexcluirbanco}
[Financeiro]<Banco>(Cpralterarbanco){cpralterarbanco}
[Financeiro]<Banco>(Cprimprimirbanco){cprimprimirbanco}
[Financeiro]<Banco>(Cprverconta){cprverconta}
[Financeiro]<Banco>(Cprincluirconta){cprincluirconta}
[Financeiro]<Banco>(Cprexcluirconta){cprexcluirconta}
[Financeiro]<Banco>(Cpralterarconta){cpralterarconta}
[Financeiro]<Banco>(Cpralterardesativarconta){cpralterardesativarconta}#F
[Financeiro]<Banco>(Cprimprimirconta){cprimprimirconta}
[Financeiro]<Banco>(Cprversaldo){cprversaldo}
[Financeiro]<Banco>(Cprimprimirsaldo){cprimprimirsaldo}
[Financeiro]<Contas>(Cprdoc)|Excluir!{cprdocexcluir}#F
[Financeiro]<Contas>(Cprverpagar){cprverpagar}
[Financeiro]<Contas>(Cprexcluirpagar){cprexcluirpagar}
[Financeiro]<Contas>(Cprimprimirpagar){cprimprimirpagar}
[Financeiro]<Contas>(Cpralterarpagar){cpralterarpagar}
[Financeiro]<Contas>(Cprincluirpagar){cprincluirpagar}
[Financeiro]<Contas>(Cprdistribuirpagar){cprdistribuirpagar}
[Financeiro]<Contas>(Cprratiarpagar){cprratiarpagar}#T
[Financeiro]<Contas>(Cprcomissaopagar){cprcomissaopagar}
[Financeiro]<Contas>(Cprmudavalorpagar){cprmudavalorpagar}
[Financeiro]<Contas>(Cpralterarpagarnotafiscal){cpralterarpagarnotafiscal}
[Financeiro]<Contas>(Cprconciliarpagar){cprconciliarpagar}
[Financeiro]<Contas>(Cprpagamentoretroativopagar){cprpagamentoretroativopagar}
[Financeiro]<Contas>(Cpralterartipolancamentopagar){cpralterartipolancamentopagar}#T
[Financeiro]<Contas>(Cprclonardistribuidor){cprclonardistribuidor}#F
[Financeiro]<Contas>(Cprverreceber){cprverreceber}
[Financeiro]<Contas>(Cprexcluirreceber){cprexcluirreceber}
[Financeiro]<Contas>(Cprimprimirreceber){cprimprimirreceber}
[Financeiro]<Contas>(Cprratiarreceber){cprratiarreceber}#T
[Financeiro]<Contas>(Cpralterarreceber){cpralterarreceber}
[Financeiro]<Contas>(Cpraemitirnfes){cpraemitirnfes}
[Financeiro]<Contas>(Cpralterarreceberboleto){cpralterarreceberboleto}
[Financeiro]<Contas>(Cpralterarrecebernotafiscal){cpralterarrecebernotafiscal}
[Financeiro]<Contas>(Cpralterarreceberprotocolo){cpralterarreceberprotocolo}
[Financeiro]<Contas>(Cprincluirreceber){cprincluirreceber}
[Financeiro]<Contas>(Cprdistribuirreceber){cprdistribuirreceber}
[Financeiro]<Contas>(Cprcomissaoreceber){cprcomissaoreceber}
[Financeiro]<Contas>(Cprmudavalorreceber){cprmudavalorreceber}
[Financeiro]<Contas>(Cpraltclireceber){cpraltclireceber}#T
[Financeiro]<Contas>(Cpraltdocreceber){cpraltdocreceber}#T
[Financeiro]<Contas>(Cpraltemireceber){cpraltemireceber}#T
[Financeiro]<Contas>(Cpraltdatavencimento){cpraltdatavencimento}#T
[Financeiro]<Contas>(Cpralterartipolancamentoreceber){cpralterartipolancamentoreceber}#T
[Financeiro]<Contas>(Cprconciliarreceber){cprconciliarreceber}
[Financeiro]<Contas>(Cprpagamentoretroativoreceber){cprpagamentoretroativoreceber}
[Financeiro]<Contas>(Cprverpago){cprverpago}
[Financeiro]<Contas>(Cprexcluirpago){cprexcluirpago}
[Financeiro]<Contas>(Cprimprimirpago){cprimprimirpago}
[Financeiro]<Contas>(Cpralterarpago){cpralterarpago}
[Financeiro]<Contas>(Cprincluirpago){cprincluirpago}
[Financeiro]<Contas>(Cprratiarpago){cprratiarpago}#T
[Financeiro]<Contas>(Cprdistribuirpago){cprdistribuirpago}
[Financeiro]<Contas>(Cprcomissaopago){cprcomissaopago}
[Financeiro]<Contas>(Cpralterarpagonotafiscal){cpralterarpagonotafiscal}
[Financeiro]<Contas>(Cprmudavalorpago){cprmudavalorpago}
[Financeiro]<Contas>(Cpralterartipolancamentopago){cpralterartipolancamentopago}#T
[Financeiro]<Contas>(Cprconciliarpago){cprconciliarpago}
[Financeiro]<Contas>(Cprpagamentoretroativopago){cprpagamentoretroativopago}
[Financeiro]<Contas>(Cprverperdido){cprverperdido}
[Financeiro]<Contas>(Cprexcluirperdido){cprexcluirperdido}
[Financeiro]<Contas>(Cprimprimirperdido){cprimprimirperdido}
[Financeiro]<Contas>(Cpralterarperdido){cpralterarperdido}
[Financeiro]<Contas>(Cprincluirperdido){cprincluirperdido}
[Financeiro]<Contas>(Cprconciliarperdido){cprconciliarperdido}
[Financeiro]<Contas>(Cprverrecebido){cprverrecebido}
[Financeiro]<Contas>(Cprexcluirrecebido){cprexcluirrecebido}
[Financeiro]<Contas>(Cprimprimirrecebido){cprimprimirrecebido}
[Financeiro]<Contas>(Cpralterarrecebido){cpralterarrecebido}
[Financeiro]<Contas>(Cpralterarrecebidoboleto){cpralterarrecebidoboleto}
[Financeiro]<Contas>(Cpralterarrecebebidonotafiscal){cpralterarrecebebidonotafiscal}
[Financeiro]<Contas>(Cprincluirrecebido){cprincluirrecebido}
[Financeiro]<Contas>(Cprratiarrecebido){cprratiarrecebido}#T
[Financeiro]<Contas>(Cprdistribuirrecebido){cprdistribuirrecebido}
[Financeiro]<Contas>(Cprcomissaorecebido){cprcomissaorecebido}
[Financeiro]<Contas>(Cpralterarrecebidoprotocolo){cpralterarrecebidoprotocolo}
[Financeiro]<Contas>(Cprmudavalorrecebido){cprmudavalorrecebido}
[Financeiro]<Contas>(Cpralterartipolancamentorecebido){cpralterartipolancamentorecebido}#T
[Financeiro]<Contas>(Cprconciliarrecebido){cprconciliarrecebido}
[Financeiro]<Contas>(Cprpagamentoretroativorecebido){cprpagamentoretroativorecebido}
[Financeiro]<Contas>(Cprvercomissaopagas){cprvercomissaopagas}
[Financeiro]<Contas>(Cprexcluircomissaopagas){cprexcluircomissaopagas}
[Financeiro]<Contas>(Cprimprimircomissaopagas){cprimprimircomissaopagas}
[Financeiro]<Contas>(Cpralterarcomissaopagas){cpralterarcomissaopagas}
[Financeiro]<Contas>(Cprratiarcomissaopagas){cprratiarcomissaopagas}#T
[Financeiro]<Contas>(Cprincluircomissaopagas){cprincluircomissaopagas}
[Financeiro]<Contas>(Cpralterarcomissaopaganotafiscal){cpralterarcomissaopaganotafiscal}
[Financeiro]<Contas>(Cprconciliarcomissaopagas){cprconciliarcomissaopagas}
[Financeiro]<Contas>(Cprpagamentoretroativocompagas){cprpagamentoretroativocompagas}
[Financeiro]<Contas>(Cprcomissaopagasalteravalor){cprcomissaopagasalteravalor}
[Financeiro]<Contas>(Cpralterartipolancamentocomissaopagas){cpralterartipolancamentocomissaopagas}#T
[Financeiro]<Contas>(Cprvercomissaopagar){cprvercomissaopagar}
[Financeiro]<Contas>(Cprexcluircomissaopagar){cprexcluircomissaopagar}
[Financeiro]<Contas>(Cprimprimircomissaopagar){cprimprimircomissaopagar}
[Financeiro]<Contas>(Cprratiarcomissaopagar){cprratiarcomissaopagar}#T
[Financeiro]<Contas>(Cpralterarcomissaopagar){cpralterarcomissaopagar}
[Financeiro]<Contas>(Cprincluircomissaopagar){cprincluircomissaopagar}
[Financeiro]<Contas>(Cprconciliarcomissaopagar){cprconciliarcomissaopagar}
[Financeiro]<Contas>(Cpralterarcomissaopagarnotafiscal){cpralterarcomissaopagarnotafiscal}
[Financeiro]<Contas>(Cprpagamentoretroativocompagar){cprpagamentoretroativocompagar}
[Financeiro]<Contas>(Cprcomissaopagaralteravalor){cprcomissaopagaralteravalor}
[Financeiro]<Contas>(Cpralterartipolancamentocomissaopagar){cpralterartipolancamentocomissaopagar}#T
[Financeiro]<Contas>(Cpralterarconciliado){cpralterarconciliado}
[Financeiro]<Contas>(Cprverusuariologado){cprverusuariologado}#T
[Financeiro]<Contas>(Cprexcluirconciliado){cprexcluirconciliado}
[Financeiro]<Contas>(Financeirobaixamultipla){financeirobaixamultipla}
[Financeiro]<Contas>(Cprverhistorico){cprverhistorico}
[Financeiro]<Contas>(Cprdesfazerrateio){cprdesfazerrateio}#F
[Financeiro]<Contas>(Cprdesfazerdistribuir){cprdesfazerdistribuir}#F
[Relatório]<Acesso a Relatórios>(Dre)|Ver!{drever}#F
[Relatório]<Acesso a Relatórios>(Movimentacaoporgrade){movimentacaoporgrade}#T
[Relatório]<Acesso a Relatórios>(Geralrelatorio)|Ver!{geralrelatoriover}
[Relatório]<Acesso a Relatórios>(Relatoriocomissao)|Ver!{relatoriocomissaover}
[Relatório]<Acesso a Relatórios>(Relatoriocomissaopagamentocliente){relatoriocomissaopagamentocliente}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiro)|Ver!{relatoriofinanceirover}
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroacesso){relatoriofinanceiroacesso}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroclientesintetico){relatoriofinanceiroclientesintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroclienteanalitico){relatoriofinanceiroclienteanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirodatapagamento){relatoriofinanceirodatapagamento}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirodatavencimentosintetico){relatoriofinanceirodatavencimentosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirodatavencimentosupersintetico){relatoriofinanceirodatavencimentosupersintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroextratoporcliente){relatoriofinanceiroextratoporcliente}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiropagamentofuncionariosintetico){relatoriofinanceiropagamentofuncionariosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiropagamentofuncionarioanalitico){relatoriofinanceiropagamentofuncionarioanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroextratolimitecliente){relatoriofinanceiroextratolimitecliente}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofaixadatasintetico){relatoriofinanceirofaixadatasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofaixadataanalitico){relatoriofinanceirofaixadataanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofluxocaixasintetico){relatoriofinanceirofluxocaixasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofluxocaixaanalitico){relatoriofinanceirofluxocaixaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofluxocaixaemissao){relatoriofinanceirofluxocaixaemissao}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroformapagamentosintetico){relatoriofinanceiroformapagamentosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroformapagamentoanalitico){relatoriofinanceiroformapagamentoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofornecedoranalitico){relatoriofinanceirofornecedoranalitico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirofornecedorsintetico){relatoriofinanceirofornecedorsintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroclienteindicacao){relatoriofinanceiroclienteindicacao}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroclientepotindicacao){relatoriofinanceiroclientepotindicacao}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroequifax){relatoriofinanceiroequifax}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroinadimplenciacidade){relatoriofinanceiroinadimplenciacidade}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiroinadimplenciavendedor){relatoriofinanceiroinadimplenciavendedor}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceiromaster){relatoriofinanceiromaster}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirocodigocentroplano){relatoriofinanceirocodigocentroplano}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirocentroresultadosintetico){relatoriofinanceirocentroresultadosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatoriofinanceirocentroresultadoanalitico){relatoriofinanceirocentroresultadoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoque)|Ver!{relatorioestoquever}
[Relatório]<Acesso a Relatórios>(Relatorioestoquegiro){relatorioestoquegiro}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueanalisegirocliente){relatorioestoqueanalisegirocliente}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueanalisevenda){relatorioestoqueanalisevenda}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquefinbaseadovnpdos){relatorioestoquefinbaseadovnpdos}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquetributopagar){relatorioestoquetributopagar}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquetributocupom){relatorioestoquetributocupom}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquetributonota){relatorioestoquetributonota}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquetributoproduto){relatorioestoquetributoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueprodutoacabando){relatorioestoqueprodutoacabando}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueclientenaocompra){relatorioestoqueclientenaocompra}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueclientenaocompravendedor){relatorioestoqueclientenaocompravendedor}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendagrupoanalitico){relatorioestoquevendagrupoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendagruposintetico){relatorioestoquevendagruposintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendagruposuper){relatorioestoquevendagruposuper}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueabcclientepercentual){relatorioestoqueabcclientepercentual}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueabcclientevalor){relatorioestoqueabcclientevalor}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueabcprodutopercentual){relatorioestoqueabcprodutopercentual}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueabcdclientepercentual){relatorioestoqueabcdclientepercentual}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueentradaprodutosintetica){relatorioestoqueentradaprodutosintetica}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquefaturacartaofidelidade){relatorioestoquefaturacartaofidelidade}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueinventariofiscal){relatorioestoqueinventariofiscal}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueinventariofiscalarquivo){relatorioestoqueinventariofiscalarquivo}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueinventariogerencial){relatorioestoqueinventariogerencial}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueinventariogerencialarquivo){relatorioestoqueinventariogerencialarquivo}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueatualizacaopreco){relatorioestoqueatualizacaopreco}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquelucrovenda){relatorioestoquelucrovenda}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquelucroempresaanalitico){relatorioestoquelucroempresaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquelucroempresasintetico){relatorioestoquelucroempresasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemapavendaanalitico){relatorioestoquemapavendaanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemapavendasintetico){relatorioestoquemapavendasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquelucrocliente){relatorioestoquelucrocliente}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquelucrofornecedor){relatorioestoquelucrofornecedor}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovprodutoanalitico){relatorioestoquemovprodutoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovprodutosintetico){relatorioestoquemovprodutosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovprodutosuper){relatorioestoquemovprodutosuper}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquepontuacaoproduto){relatorioestoquepontuacaoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovprodutoempresa){relatorioestoquemovprodutoempresa}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovdiariaproduto){relatorioestoquemovdiariaproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovgeralanalitico){relatorioestoquemovgeralanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovgeralsintetico){relatorioestoquemovgeralsintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovgeralsuper){relatorioestoquemovgeralsuper}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovcliente){relatorioestoquemovcliente}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovfornecedor){relatorioestoquemovfornecedor}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovgrupo){relatorioestoquemovgrupo}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovvendedorproduto){relatorioestoquemovvendedorproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovvendedortotal){relatorioestoquemovvendedortotal}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquemovsemfinanceiro){relatorioestoquemovsemfinanceiro}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueparticipacaoproduto){relatorioestoqueparticipacaoproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueprodutomaisvendido){relatorioestoqueprodutomaisvendido}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueprodutosemsaida){relatorioestoqueprodutosemsaida}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueprojecaovenda){relatorioestoqueprojecaovenda}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueexpedicaoanalitico){relatorioestoqueexpedicaoanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueexpedicaosintetico){relatorioestoqueexpedicaosintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueexpedicaosuper){relatorioestoqueexpedicaosuper}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueprodutosemserial){relatorioestoqueprodutosemserial}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueromaneioentrega){relatorioestoqueromaneioentrega}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueromaneioentregabairro){relatorioestoqueromaneioentregabairro}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquesugestaocomprasintetico){relatorioestoquesugestaocomprasintetico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquesugestaocompraanalitico){relatorioestoquesugestaocompraanalitico}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoqueultimacompracliente){relatorioestoqueultimacompracliente}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevalidadeproduto){relatorioestoquevalidadeproduto}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendaextoqueexterno){relatorioestoquevendaextoqueexterno}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendacidade){relatorioestoquevendacidade}#T
[Relatório]<Acesso a Relatórios>(Relatorioestoquevendafornecedor){relatorioestoquevendafornecedor}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducao)|Ver!{relatorioproducaover}
[Relatório]<Acesso a Relatórios>(Relatorioproducaomapa){relatorioproducaomapa}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducaoatenderorcamento){relatorioproducaoatenderorcamento}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducaomovimentomateriaprima){relatorioproducaomovimentomateriaprima}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducaonecessidademateriaprima){relatorioproducaonecessidademateriaprima}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducaolucratividadeop){relatorioproducaolucratividadeop}#T
[Relatório]<Acesso a Relatórios>(Relatorioproducaorecebimentomateriaprima){relatorioproducaorecebimentomateriaprima}#T
[Relatório]<Acesso a Relatórios>(Relatorioespecial)|Ver!{relatorioespecialver}
[Relatório]<Acesso a Relatórios>(Relatorioespecialsintegra2002){relatorioespecialsintegra2002}#T
[Relatório]<Acesso a Relatórios>(Relatoriocalculopreco)|Ver!{relatoriocalculoprecover}
[Cobrança]<Principal>(Cobranca)|Ver!{cobrancaver}
[Cobrança]<Principal>(Cobranca)|Alterar!{cobrancaalterar}
[Cobrança]<Principal>(Cobranca)|Imprimir!{cobrancaimprimir}
[Cobrança]<Principal>(Cobranca)|Excluir!{cobrancaexcluir}
[Cobrança]<Principal>(Bordero)|Ver!{BorderoVer}
[Cobrança]<Tabela>(Ocorrencia)|Ver!{OcorrenciaVer}
[Cobrança]<Tabela>(Ocorrencia)|Incluir!{Ocorrenciaincluir}#T
[Cobrança]<Tabela>(Ocorrencia)|Alterar!{Ocorrenciaalterar}#T
[Cobrança]<Tabela>(Ocorrencia)|Excluir!{Ocorrenciaexcluir}#T
[Dental]<Tabela Dental>(Dentista)|Ver!{dentistaver}
[Dental]<Tabela Dental>(Dentista)|Excluir!{dentistaexcluir}
[Dental]<Tabela Dental>(Dentista)|Incluir!{dentistaincluir}
[Dental]<Tabela Dental>(Dentista)|Alterar!{dentistaalterar}
[Dental]<Tabela Dental>(Dentista)|Imprimir!{dentistaimprimir}
[Dental]<Tabela Dental>(Motivo)|Ver!{motivover}
[Dental]<Tabela Dental>(Convenio)|Ver!{conveniover}
[Dental]<Tabela Dental>(Indice)|Ver!{indicever}
[Dental]<Tabela Dental>(Especialidade)|Ver!{especialidadever}
[Dental]<Tabela Dental>(Procedimento)|Ver!{procedimentover}
[Dental]<Tabela Dental>(Dentalkit)|Ver!{dentalkitver}
[Dental]<Tabela Clínica>(Orgao)|Ver!{orgaover}
[Dental]<Tabela Clínica>(Periodonto)|Ver!{periodontover}
[Dental]<Tabela Clínica>(Outros)|Ver!{outrosver}
[Dental]<Tabela Clínica>(Periapical)|Ver!{periapicalver}
[Dental]<Tabela Clínica>(Anomalia)|Ver!{anomaliaver}
[Dental]<Utilitários>(Dentalagendahistorico)|Ver!{dentalagendahistoricover}
[Dental]<Relatório>(Dentalrelatorio)|Ver!{dentalrelatoriover}
[Dental]<Odontograma>(Recibo)|Imprimir!{reciboimprimir}
[Dental]<Odontograma>(Liberadescontosuperior){liberadescontosuperior}
[Dental]<Odontograma>(Agendamarcacao)|Ver!{agendamarcacaover}
[Dental]<Odontograma>(Agendaliberadentistadiferente){agendaliberadentistadiferente}
[Dental]<Odontograma>(Agendaliberaclientependencia){agendaliberaclientependencia}
[Dental]<Odontograma>(Vervaloresradiogdt){vervaloresradiogdt}
[Dental]<Odontograma>(Radiografia)|Ver!{radiografiaver}
[Dental]<Odontograma>(Radiografia)|Alterar!{radiografiaalterar}
[Dental]<Odontograma>(Radiografia)|Incluir!{radiografiaincluir}
[Dental]<Odontograma>(Radiografia)|Excluir!{radiografiaexcluir}
[Dental]<Odontograma>(Radiografia)|Imprimir!{radiografiaimprimir}
[Dental]<Odontograma>(Dentalorcamento)|Ver!{dentalorcamentover}
[Dental]<Odontograma>(Dentalorcamento)|Alterar!{dentalorcamentoalterar}
[Dental]<Odontograma>(Dentalorcamento)|Excluir!{dentalorcamentoexcluir}
[Dental]<Odontograma>(Dentalorcamento)|Incluir!{dentalorcamentoincluir}
[Dental]<Odontograma>(Dentalorcamento)|Imprimir!{dentalorcamentoimprimir}
[Dental]<Recepção>(Recepcao)|Ver!{recepcaover}
[Dental]<Recepção>(Dentalalteraatendenterecepcao){dentalalteraatendenterecepcao}#F
[Frente de Caixa]<Consulta>(Caixaconsulta)|Ver!{caixaconsultaver}
[Frente de Caixa]<Caixa Registradora>(Abrecaixaregistradora){abrecaixaregistradora}
[Frente de Caixa]<Expedição de Produto>(Caixaexpedicaoacesso){caixaexpedicaoacesso}
[Frente de Caixa]<Expedição de Produto>(Expedicaoimpitenspendentes){expedicaoimpitenspendentes}#F
[Frente de Caixa]<Sintegra>(Sintegra60)|Ver!{sintegra60ver}
[Frente de Caixa]<Transferência>(CaixaTransfere){caixaTransfere}
[Frente de Caixa]<Balcão>(Balcao)|Ver!{balcaover}
[Frente de Caixa]<Balcão>(Balcao)|Excluir!{balcaoexcluir}
[Frente de Caixa]<Balcão>(Balcaoexcluiritem){balcaoexcluiritem}
[Frente de Caixa]<Balcão>(Balcaoalterarpreco){balcaoalterarpreco}#F
[Frente de Caixa]<Balcão>(Balcaoalterarqtde){balcaoalterarqtde}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixaenvelope)|Ver!{caixaenvelopever}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixaenvelope)|Excluir!{caixaenvelopeexcluir}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixaenvelope)|Incluir!{caixaenvelopeincluir}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixaenvelope)|Alterar!{caixaenvelopealterar}
[Frente de Caixa]<Controle de Numeração de Envelope>(Caixaenvelopegerarnumeracao){caixaenvelopegerarnumeracao}
[Frente de Caixa]<Promoção>(Caixapromocao){caixapromocao}
[Frente de Caixa]<Caixa>(Caixa)|Ver!{caixaver}
[Frente de Caixa]<Caixa>(Caixa)|Excluir!{caixaexcluir}
[Frente de Caixa]<Caixa>(Caixaexcluiritem){caixaexcluiritem}
[Frente de Caixa]<Caixa>(Caixaalterarpreco){caixaalterarpreco}
[Frente de Caixa]<Caixa>(Caixaeditacaixa){caixaeditacaixa}
[Frente de Caixa]<Caixa>(Caixaestornar){caixaestornar}
[Frente de Caixa]<Caixa>(Relatoriocaixatela){relatoriocaixatela}
[Frente de Caixa]<Caixa>(Relatoriocaixaalterarempresa){relatoriocaixaalterarempresa}#T
[Frente de Caixa]<Caixa>(Caixatrocaproduto){caixatrocaproduto}
[Frente de Caixa]<Caixa>(Caixaliberalimite){caixaliberalimite}
[Frente de Caixa]<Caixa>(Caixaabortarvenda){caixaabortarvenda}
[Frente de Caixa]<Caixa>(Caixaliberareimpressao){caixaliberareimpressao}
[Frente de Caixa]<Caixa>(Caixaexefetivasangria){caixaexefetivasangria}#T
[Frente de Caixa]<Caixa>(Caixaexefetivasuprimento){caixaexefetivasuprimento}#T
[Frente de Caixa]<Caixa>(Caixaliberaprecomenorminimo){caixaliberaprecomenorminimo}
[Frente de Caixa]<Caixa>(Autorizapagamentopessoafisica){autorizapagamentopessoafisica}
[Frente de Caixa]<Caixa>(Liberaformapagamentocliente){liberaformapagamentocliente}
[Frente de Caixa]<Caixa>(Caixadesconto){caixadesconto}
[Frente de Caixa]<Caixa>(Liberaformapagamentoespecial){liberaformapagamentoespecial}
[Frente de Caixa]<Caixa>(Caixaedita)|Excluir!{caixaeditaexcluir}#T
[Frente de Caixa]<Caixa>(Caixaeditaeditar){caixaeditaeditar}#T
[Frente de Caixa]<Caixa>(Caixaedita)|Incluir!{caixaeditaincluir}#T
[Tarvel]<Atendimento>(Gourmebalcao)|Ver!{gourmebalcaover}
[Tarvel]<Atendimento>(Delivery)|Ver!{gourmetdeliveryver}#T
[Tarvel]<Atendimento>(Gourmetcanceladelivery){gourmetcanceladelivery}#T
[Tarvel]<Atendimento>(Gourmetfastfood)|Ver!{gourmetfastfoodver}
[Tarvel]<Atendimento>(Gourmetfastfoodexcluiritem){gourmetfastfoodexcluiritem}#T
[Tarvel]<Atendimento>(Gourmetperiferica)|Ver!{gourmetperifericaver}#T
[Tarvel]<Atendimento>(Gourmetlinear)|Ver!{gourmetlinearver}#T
[Tarvel]<Atendimento>(Gourmetliberarmesapagparcial){gourmetliberarmesapagparcial}#F
[Tarvel]<Atendimento>(Gourmetatendimento)|Ver!{gourmetatendimentover}
[Tarvel]<Atendimento>(Gourmetrelatoriotela){gourmetrelatoriotela}
[Tarvel]<Atendimento>(Gourmetexcluiritem){gourmetexcluiritem}   &GM
[Tarvel]<Atendimento>(Gourmetexcluiritemimpresso){gourmetexcluiritemimpresso}#T   &GM
[Tarvel]<Atendimento>(Transferirmesa){transferirmesa}   &GM
[Tarvel]<Atendimento>(Transferiritem){transferiritem}   &GM
[Tarvel]<Atendimento>(Gourmetemitirpreconta){gourmetemitirpreconta}#T   &GM
[Tarvel]<Atendimento>(Gourmetreativarmesapreconta){gourmetreativarmesapreconta}#T
[Tarvel]<Atendimento>(Gourmetefetivarpagamento){gourmetefetivarpagamento}#T
[Tarvel]<Atendimento>(Gourmetcliente)|Ver!{gourmetclientever}#T
[Tarvel]<Atendimento>(Gourmetalterarpreco){gourmetalterarpreco}
[Tarvel]<Atendimento>(Gourmetalterarqtde){gourmetalterarqtde}
[Tarvel]<Atendimento>(Gourmetdesconto){gourmetdesconto}
[Tarvel]<Atendimento>(Gourmeteditarcaixa){gourmeteditarcaixa}
[Tarvel]<Atendimento>(Gourmettirarservico){gourmettirarservico}#T
[Tarvel]<Atendimento>(Gourmetalteradescricao){gourmetalteradescricao}#F
[Tarvel]<Kit>(Gourmetkit)|Ver!{gourmetkitver}
[Tarvel]<Kit>(Gourmetkit)|Incluir!{gourmetkitincluir}
[Tarvel]<Kit>(Gourmetkit)|Excluir!{gourmetkitexcluir}
[Tarvel]<Kit>(Gourmetkit)|Alterar!{gourmetkitalterar}
[Tarvel]<Kit>(Gourmetkitimagem){gourmetkitimagem}
[Tarvel]<Kit>(Gourmetkit)|Imprimir!{gourmetkitimprimir}
[Tarvel]<Mesas>(Mesa)|Ver!{mesaver}
[Tarvel]<Mesas>(Mesa)|Incluir!{mesaincluir}
[Tarvel]<Mesas>(Mesa)|Excluir!{mesaexcluir}
[Tarvel]<Mesas>(Mesa)|Imprimir!{mesaimprimir}
[Tarvel]<Mesas>(Mesa)|Alterar!{mesaalterar}
[Tarvel]<Receitas>(Receita)|Ver!{receitaver}
[Tarvel]<Receitas>(Receita)|Incluir!{receitaincluir}
[Tarvel]<Receitas>(Receita)|Excluir!{receitaexcluir}
[Tarvel]<Receitas>(Receita)|Alterar!{receitaalterar}
[Tarvel]<Receitas>(Receita)|Imprimir!{receitaimprimir}
[Tarvel]<Observação para Cozinha>(Cozinha)|Ver!{cozinhaver}
[Tarvel]<Observação para Cozinha>(Cozinha)|Incluir!{cozinhaincluir}
[Tarvel]<Observação para Cozinha>(Cozinha)|Excluir!{cozinhaexcluir}
[Tarvel]<Observação para Cozinha>(Cozinha)|Imprimir!{cozinhaimprimir}
[Tarvel]<Observação para Cozinha>(Cozinha)|Alterar!{cozinhaalterar}
[Tarvel]<Display tempo de preparo Cozinha>(CozinhaPreparo)|Ver!{cozinhaPreparover}#T
[Oficina]<Atendimento>(Liberapendenciafinanceira){liberapendenciafinanceira}
[Oficina]<Atendimento>(Oficinaliberadesconto){oficinaliberadesconto}
[Oficina]<Atendimento>(Oficinaordemservico)|Ver!{oficinaordemservicover}
[Oficina]<Atendimento>(Oficinaordemservico)|Excluir!{oficinaordemservicoexcluir}
[Oficina]<Atendimento>(Oficinaordemservicoalterarplaca){oficinaordemservicoalterarplaca}#F
[Oficina]<Atendimento>(Oficinaordemservicovalor){oficinaordemservicovalor}
[Oficina]<Atendimento>(Oficinaordemservico)|Imprimir!{oficinaordemservicoimprimir}
[Oficina]<Atendimento>(Oficinaordemservico)|Alterar!{oficinaordemservicoalterar}
[Oficina]<Atendimento>(Servicoalterarcompag){servicoalterarcompag}
[Oficina]<Atendimento>(Oficinaordemservicoconcluir){oficinaordemservicoconcluir}
[Oficina]<Atendimento>(Oficinaordemservico)|Incluir!{oficinaordemservicoincluir}
[Oficina]<Atendimento>(Servicoitens)|Excluir!{servicoitensexcluir}
[Oficina]<Atendimento>(Servicoitens)|Incluir!{servicoitensincluir}
[Oficina]<Atendimento>(Oficinaordemservicolancarpagamento){oficinaordemservicolancarpagamento}
[Oficina]<Atendimento>(Oficinaorcamento)|Ver!{oficinaorcamentover}
[Oficina]<Atendimento>(Oficinaorcamento)|Incluir!{oficinaorcamentoincluir}
[Oficina]<Atendimento>(Oficinaorcamento)|Alterar!{oficinaorcamentoalterar}
[Oficina]<Atendimento>(Oficinaorcamento)|Excluir!{oficinaorcamentoexcluir}
[Oficina]<Atendimento>(Oficinaorcamento)|Imprimir!{oficinaorcamentoimprimir}
[Oficina]<Atendimento>(Oficinaorcamentovalor){oficinaorcamentovalor}#F
[Oficina]<Atendimento>(Oficinaorcamentoincluiritens){oficinaorcamentoincluiritens}
[Oficina]<Atendimento>(Oficinaorcamentoexcluiritens){oficinaorcamentoexcluiritens}
[Oficina]<Atendimento>(Oficinaorcamentolancarpagamento){oficinaorcamentolancarpagamento}
[Oficina]<Atendimento>(Oficinaorcamentoconverter){oficinaorcamentoconverter}
[Oficina]<Atendimento>(Oficinaorcamentoconcluir){oficinaorcamentoconcluir}
[Oficina]<Atendimento>(Oficinaveiculosvercontrato){oficinaveiculosvercontrato}
[Oficina]<Atendimento>(Oficinaveiculos)|Ver!{oficinaveiculosver}
[Oficina]<Atendimento>(Oficinaveiculos)|Excluir!{oficinaveiculosexcluir}
[Oficina]<Atendimento>(Oficinaveiculos)|Imprimir!{oficinaveiculosimprimir}
[Oficina]<Atendimento>(Oficinaveiculos)|Incluir!{oficinaveiculosincluir}
[Oficina]<Atendimento>(Oficinaveiculos)|Alterar!{oficinaveiculosalterar}
[Oficina]<Relatório>(Oficinarelcontratovencer){oficinarelcontratovencer}
[Oficina]<Relatório>(Oficinarelatorio)|Ver!{oficinarelatoriover}
[Produção]<Ordem de Produção>(Producao)|Ver!{producaover}
[Produção]<Ordem de Produção>(Producaocancelarop){producaocancelarop}
[Produção]<Ordem de Produção>(Producaoveropoutros){producaoveropoutros}
[Produção]<Ordem de Produção>(Producao)|Incluir!{producaoincluir}
[Produção]<Ordem de Produção>(Producao)|Excluir!{producaoexcluir}
[Produção]<Ordem de Produção>(Producao)|Alterar!{producaoalterar}
[Produção]<Ordem de Produção>(Producao)|Imprimir!{producaoimprimir}
[Produção]<Ordem de Produção>(Producaoveranterior){producaoveranterior}
[Produção]<Ordem de Produção>(Producaoalteraranterior){producaoalteraranterior}
[Produção]<Ordem de Produção>(Producaoverhistorico){producaoverhistorico}
[Produção]<Ordem de Produção>(Producaolancardespesa){producaolancardespesa}
[Produção]<Ordem de Produção>(Producaolancarreceita){producaolancarreceita}
[Produção]<Ordem de Produção>(Producaovercomissao){producaovercomissao}
[Produção]<Ordem de Produção>(Producaogerarvenda){producaogerarvenda}
[Produção]<Ordem de Produção>(Producaovervalores){producaovervalores}
[Produção]<Ordem de Produção>(Producaodesconcluir){producaodesconcluir}
[Produção]<Ordem de Produção>(Producaovervenda){producaovervenda}#T
[Produção]<Ordem de Produção>(Producaovermovimentacao){producaovermovimentacao}#T
[Produção]<Ordem de Produção>(Tabelamaquina)|Ver!{tabelamaquinaver}
[Produção]<Ordem de Produção>(Tabelamaquina)|Incluir!{tabelamaquinaincluir}
[Produção]<Ordem de Produção>(Tabelamaquina)|Excluir!{tabelamaquinaexcluir}
[Produção]<Ordem de Produção>(Tabelamaquina)|Alterar!{tabelamaquinaalterar}
[Produção]<Ordem de Produção>(Tabelacomplexidade)|Ver!{tabelacomplexidadever}
[Produção]<Ordem de Produção>(Tabelacomplexidade)|Incluir!{tabelacomplexidadeincluir}
[Produção]<Ordem de Produção>(Tabelacomplexidade)|Excluir!{tabelacomplexidadeexcluir}
[Produção]<Ordem de Produção>(Tabelacomplexidade)|Alterar!{tabelacomplexidadealterar}
[Produção]<Ordem de Produção>(Tabelaprocesso)|Ver!{tabelaprocessover}
[Produção]<Ordem de Produção>(Tabelaprocesso)|Incluir!{tabelaprocessoincluir}
[Produção]<Ordem de Produção>(Tabelaprocesso)|Alterar!{tabelaprocessoalterar}
[Produção]<Ordem de Produção>(Tabelaprocesso)|Excluir!{tabelaprocessoexcluir}
[Produção]<Ordem de Produção>(Tabelaprocesso)|Imprimir!{tabelaprocessoimprimir}
[Produção]<Ordem de Produção>(Tabelaimpressao)|Ver!{tabelaimpressaover}
[Produção]<Ordem de Produção>(Tabelaimpressao)|Incluir!{tabelaimpressaoincluir}
[Produção]<Ordem de Produção>(Tabelaimpressao)|Excluir!{tabelaimpressaoexcluir}
[Produção]<Ordem de Produção>(Tabelaimpressao)|Alterar!{tabelaimpressaoalterar}
[Produção]<Ordem de Produção>(Tabeladestino)|Ver!{tabeladestinover}
[Produção]<Ordem de Produção>(Tabeladestino)|Incluir!{tabeladestinoincluir}
[Produção]<Ordem de Produção>(Tabeladestino)|Excluir!{tabeladestinoexcluir}
[Produção]<Ordem de Produção>(Tabeladestino)|Alterar!{tabeladestinoalterar}
[Produção]<Ordem de Produção>(Tabelaoperador)|Ver!{tabelaoperadorver}
[Produção]<Ordem de Produção>(Tabelaoperador)|Incluir!{tabelaoperadorincluir}
[Produção]<Ordem de Produção>(Tabelaoperador)|Excluir!{tabelaoperadorexcluir}
[Produção]<Ordem de Produção>(Tabelaoperador)|Alterar!{tabelaoperadoralterar}
[Produção]<Ordem de Produção>(Tabelaocorrencia)|Ver!{tabelaocorrenciaver}
[Produção]<Ordem de Produção>(Tabelaocorrencia)|Incluir!{tabelaocorrenciaincluir}
[Produção]<Ordem de Produção>(Tabelaocorrencia)|Excluir!{tabelaocorrenciaexcluir}
[Produção]<Ordem de Produção>(Tabelaocorrencia)|Alterar!{tabelaocorrenciaalterar}
[Produção]<Ordem de Produção>(Producaokitprima)|Ver!{producaokitprimaver}
[Produção]<Ordem de Produção>(Producaokitprima)|Alterar!{producaokitprimaalterar}
[Produção]<Ordem de Produção>(Producaokitprima)|Excluir!{producaokitprimaexcluir}
[Produção]<Ordem de Produção>(Producaokitprima)|Incluir!{producaokitprimaincluir}
[Produção]<Ordem de Produção>(Producaokitprima)|Imprimir!{producaokitprimaimprimir}
[Produção]<Ordem de Produção>(Producaokitprocesso)|Ver!{producaokitprocessover}
[Produção]<Ordem de Produção>(Producaokitprocesso)|Alterar!{producaokitprocessoalterar}
[Produção]<Ordem de Produção>(Producaokitprocesso)|Excluir!{producaokitprocessoexcluir}
[Produção]<Ordem de Produção>(Producaokitprocesso)|Incluir!{producaokitprocessoincluir}
[Produção]<Ordem de Produção>(Producaokitprocesso)|Imprimir!{producaokitprocessoimprimir}
[Produção]<Ordem de Produção>(Produtos)|Excluir!{produtosexcluir}
[Produção]<Ordem de Produção>(Produtos)|Alterar!{produtosalterar}
[Produção]<Ordem de Produção>(Produtos)|Incluir!{produtosincluir}
[Produção]<Ordem de Produção>(Produtosvervalores){produtosvervalores}
[Produção]<Ordem de Produção>(Produtosdesconcluir){produtosdesconcluir}
[Produção]<Ordem de Produção>(Materiaprima)|Excluir!{materiaprimaexcluir}
[Produção]<Ordem de Produção>(Materiaprima)|Alterar!{materiaprimaalterar}
[Produção]<Ordem de Produção>(Materiaprima)|Incluir!{materiaprimaincluir}
[Produção]<Ordem de Produção>(Materiaprimaalterarfc){materiaprimaalterarfc}
[Produção]<Ordem de Produção>(Materiaprimaproducaovervalores){materiaprimaproducaovervalores}
[Produção]<Ordem de Produção>(Materiaprimadesconcluir){materiaprimadesconcluir}
[Produção]<Ordem de Produção>(Processos)|Excluir!{processosexcluir}
[Produção]<Ordem de Produção>(Processos)|Alterar!{processosalterar}
[Produção]<Ordem de Produção>(Processos)|Incluir!{processosincluir}
[Produção]<Ordem de Produção>(Processosalterardatacomeco){processosalterardatacomeco}
[Produção]<Ordem de Produção>(Processosalterarobs){processosalterarobs}
[Produção]<Ordem de Produção>(Producaogerarnotafiscalunica){producaogerarnotafiscalunica}
[Produção]<Cancelada>(Producaocancelada)|Ver!{producaocanceladaver}
[Produção]<Orçamento>(Orproducao)|Ver!{orproducaover}
[Produção]<Orçamento>(Producaoverorcamentooutros){producaoverorcamentooutros}
[Produção]<Orçamento>(Orproducao)|Incluir!{orproducaoincluir}
[Produção]<Orçamento>(Orproducao)|Alterar!{orproducaoalterar}
[Produção]<Orçamento>(Orproducao)|Excluir!{orproducaoexcluir}
[Produção]<Orçamento>(Orproducao)|Imprimir!{orproducaoimprimir}
[Produção]<Orçamento>(Producaoincluiocorrencia){producaoincluiocorrencia}
[Produção]<Orçamento>(Producaoalteraocorrencia){producaoalteraocorrencia}
[Produção]<Orçamento>(Orproducaoconverter){orproducaoconverter}
[Produção]<Orçamento>(Orproducaovervalores){orproducaovervalores}
[Produção]<Orçamento>(Orcamentomateriaprima)|Excluir!{orcamentomateriaprimaexcluir}
[Produção]<Orçamento>(Orcamentomateriaprima)|Alterar!{orcamentomateriaprimaalterar}
[Produção]<Orçamento>(Orcamentomateriaprima)|Incluir!{orcamentomateriaprimaincluir}
[Produção]<Orçamento>(Orcamentomateriaprimaalterarfc){orcamentomateriaprimaalterarfc}
[Produção]<Orçamento>(Materiaprimaorcamentovervalores){materiaprimaorcamentovervalores}
[Tele-Marketing]<Relatórios específicos do Tele-Marketing>(Mktrelatorio)|Ver!{mktrelatoriover}
[Tele-Marketing]<Cliente Tele-Marketing>(Clientemkt)|Ver!{clientemktver}
[Tele-Marketing]<Cliente Tele-Marketing>(Clientemkt)|Incluir!{clientemktincluir}
[Tele-Marketing]<Cliente Tele-Marketing>(Clientemkt)|Alterar!{clientemktalterar}
[Tele-Marketing]<Cliente Tele-Marketing>(Clientemkt)|Excluir!{clientemktexcluir}
[Tele-Marketing]<Cliente Tele-Marketing>(Clientemkt)|Imprimir!{clientemktimprimir}
[Tele-Marketing]<Cliente Pós-Venda>(Clienteposvenda)|Ver!{clienteposvendaver}
[Tele-Marketing]<Cliente Pós-Venda>(Clienteposvenda)|Incluir!{clienteposvendaincluir}
[Tele-Marketing]<Cliente Pós-Venda>(Clienteposvenda)|Alterar!{clienteposvendaalterar}
[Tele-Marketing]<Cliente Pós-Venda>(Clientposvenda)|Excluir!{clientposvendaexcluir}
[Tele-Marketing]<Cliente Pós-Venda>(Clienteposvenda)|Imprimir!{clienteposvendaimprimir}
[Tele-Marketing]<Agenda de Visita>(Agendavisita)|Ver!{agendavisitaver}
[Tele-Marketing]<Agenda de Visita>(Agendavisita)|Incluir!{agendavisitaincluir}
[Tele-Marketing]<Agenda de Visita>(Agendavisita)|Alterar!{agendavisitaalterar}
[Tele-Marketing]<Agenda de Visita>(Agendavisita)|Excluir!{agendavisitaexcluir}
[Tele-Marketing]<Agenda de Visita>(Agendavisita)|Imprimir!{agendavisitaimprimir}
[Tele-Marketing]<Agenda de Visita>(Agendavisitaalteradoc){agendavisitaalteradoc}
[Tele-Marketing]<Cliente StandBy>(Clientestandby)|Ver!{clientestandbyver}
[Tele-Marketing]<Cliente StandBy>(Clientestandby)|Incluir!{clientestandbyincluir}
[Tele-Marketing]<Cliente StandBy>(Clientestandby)|Alterar!{clientestandbyalterar}
[Tele-Marketing]<Cliente StandBy>(Clientestandby)|Excluir!{clientestandbyexcluir}
[Tele-Marketing]<Cliente StandBy>(Clientestandby)|Imprimir!{clientestandbyimprimir}
[Tele-Marketing]<Controle de Ligações Telefônicas>(Telefone)|Ver!{telefonever}
[Bens]<Administração de Bens>(Bens)|Ver!{bensver}
[Bens]<Administração de Bens>(Bens)|Incluir!{bensincluir}
[Bens]<Administração de Bens>(Bens)|Alterar!{bensalterar}
[Bens]<Administração de Bens>(Bens)|Excluir!{bensexcluir}
[Bens]<Tabela de Grupo>(Bensgrupo)|Ver!{bensgrupover}
[Bens]<Tabela de Grupo>(Bensgrupo)|Incluir!{bensgrupoincluir}
[Bens]<Tabela de Grupo>(Bensgrupo)|Alterar!{bensgrupoalterar}
[Bens]<Tabela de Grupo>(Bensgrupo)|Excluir!{bensgrupoexcluir}
[Bens]<Tabela de SubGrupo>(Benssubgrupo)|Ver!{benssubgrupover}
[Bens]<Tabela de SubGrupo>(Benssubgrupo)|Incluir!{benssubgrupoincluir}
[Bens]<Tabela de SubGrupo>(Benssubgrupo)|Alterar!{benssubgrupoalterar}
[Bens]<Tabela de SubGrupo>(Benssubgrupo)|Excluir!{benssubgrupoexcluir}
[Dolmex]<Atendimento>(Dolmexativar){dolmexativar}
[Dolmex]<Atendimento>(Dolmexatividadesprogramadas){dolmexatividadesprogramadas}
[Dolmex]<Atendimento>(Dolmexatividades)|Ver!{dolmexatividadesver}
[Dolmex]<Atendimento>(Dolmexperfil)|Ver!{dolmexperfilver}
[Dolmex]<Atendimento>(Dolmexperfilatv)|Incluir!{dolmexperfilatvincluir}
[Dolmex]<Atendimento>(Dolmexperfilatv)|Excluir!{dolmexperfilatvexcluir}
[Dolmex]<Atendimento>(Dolmexperfilatv)|Alterar!{dolmexperfilatvalterar}
[Dolmex]<Atendimento>(Dolmexperfilatvdesativar){dolmexperfilatvdesativar}
[Dolmex]<Atendimento>(Dolmexmala)|Ver!{dolmexmalaver}
[Dolmex]<Atendimento>(Dolmexmala)|Incluir!{dolmexmalaincluir}
[Dolmex]<Atendimento>(Dolmexmala)|Alterar!{dolmexmalaalterar}
[Dolmex]<Atendimento>(Dolmexmala)|Excluir!{dolmexmalaexcluir}
[Zuzuverida]<Relatório>(Enterpriserelatorio)|Ver!{enterpriserelatoriover}
[Zuzuverida]<Operacional>(Direitocancelaroficializacao){direitocancelaroficializacao}
[Zuzuverida]<Operacional>(Enterpriseoficializar){enterpriseoficializar}
[Zuzuverida]<Operacional>(Enterprisepassaporte)|Alterar!{enterprisepassaportealterar}
[Zuzuverida]<Operacional>(Enterprisepassaporte)|Ver!{enterprisepassaportever}#T
[Zuzuverida]<Operacional>(Enterprisebaseperfil)|Ver!{enterprisebaseperfilver}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfil)|Incluir!{enterprisebaseperfilincluir}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfil)|Alterar!{enterprisebaseperfilalterar}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfil)|Imprimir!{enterprisebaseperfilimprimir}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfil)|Excluir!{enterprisebaseperfilexcluir}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarcursoaudiouso){enterprisebaseperfilalterarcursoaudiouso}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarcursoaudioinst){enterprisebaseperfilalterarcursoaudioinst}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarmanualoperacao){enterprisebaseperfilalterarmanualoperacao}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarregranegocio){enterprisebaseperfilalterarregranegocio}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarmanualinstalacao){enterprisebaseperfilalterarmanualinstalacao}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarscriptdebugacao){enterprisebaseperfilalterarscriptdebugacao}#F
[Zuzuverida]<Operacional>(Enterprisebaseperfilalterarprocedure){enterprisebaseperfilalterarprocedure}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcstr)|Ver!{enterpriseperfilbcstrver}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcstr)|Incluir!{enterpriseperfilbcstrincluir}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcstr)|Alterar!{enterpriseperfilbcstralterar}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcstr)|Imprimir!{enterpriseperfilbcstrimprimir}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcstr)|Excluir!{enterpriseperfilbcstrexcluir}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcnome)|Incluir!{enterpriseperfilbcnomeincluir}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcnome)|Alterar!{enterpriseperfilbcnomealterar}#F
[Zuzuverida]<Operacional>(Enterpriseperfilbcnome)|Excluir!{enterpriseperfilbcnomeexcluir}#F
[Zuzuverida]<Operacional>(Enterpriseperfilgrupo)|Ver!{enterpriseperfilgrupover}
[Zuzuverida]<Operacional>(Enterpriseperfilgrupo)|Incluir!{enterpriseperfilgrupoincluir}
[Zuzuverida]<Operacional>(Enterpriseperfilgrupo)|Excluir!{enterpriseperfilgrupoexcluir}
[Zuzuverida]<Operacional>(Enterpriseperfilgrupo)|Alterar!{enterpriseperfilgrupoalterar}
[Zuzuverida]<Operacional>(Enterprisenivaro)|Ver!{enterprisenivarover}#T
[Zuzuverida]<Operacional>(Contratosoftware)|Ver!{contratosoftwarever}
[Zuzuverida]<Operacional>(Contratosoftwarevervalortotal){contratosoftwarevervalortotal}#F
[Zuzuverida]<Operacional>(Contratosoftwarerevenda)|Ver!{contratosoftwarerevendaver}#F
[Zuzuverida]<Operacional>(Contratosoftware)|Imprimir!{contratosoftwareimprimir}
[Zuzuverida]<Operacional>(Contratosoftware)|Alterar!{contratosoftwarealterar}
[Zuzuverida]<Operacional>(Contratosoftwaresemcontrato)|Ver!{contratosoftwaresemcontratover}#F
[Zuzuverida]<Operacional>(Contratosoftware)|Excluir!{contratosoftwareexcluir}
[Zuzuverida]<Operacional>(Contratosoftwareexcluirfinanceiro){contratosoftwareexcluirfinanceiro}
[Zuzuverida]<Operacional>(Contratosoftware)|Incluir!{contratosoftwareincluir}
[Zuzuverida]<Operacional>(Contratosoftwareexcluiroficial){contratosoftwareexcluiroficial}
[Zuzuverida]<Operacional>(Contratosoftwarealterarvendedor){contratosoftwarealterarvendedor}
[Zuzuverida]<Operacional>(Contratosoftwarealterarsuportegratis){contratosoftwarealterarsuportegratis}
[Zuzuverida]<Operacional>(Contratosoftwarealterarsuporteconsultoria){contratosoftwarealterarsuporteconsultoria}#F
[Zuzuverida]<Operacional>(Contratosoftwarealterarcomissao){contratosoftwarealterarcomissao}
[Zuzuverida]<Operacional>(Contratosoftwarealterarmotivocancelamento){contratosoftwarealterarmotivocancelamento}
[Zuzuverida]<Operacional>(Contratosoftwareversaomanual)|Alterar!{contratosoftwareversaomanualalterar}#F
[Zuzuverida]<Operacional>(Contratosoftwaregerarrecibo){contratosoftwaregerarrecibo}#F
[Zuzuverida]<Operacional>(Contratosoftwarevervalor){contratosoftwarevervalor}
[Zuzuverida]<Operacional>(Contratosoftwarealterarstatus){contratosoftwarealterarstatus}
[Zuzuverida]<Operacional>(Contratosoftwarealterartef){contratosoftwarealterartef}
[Zuzuverida]<Operacional>(Contratosoftwarealterarultimocontato){contratosoftwarealterarultimocontato}
[Zuzuverida]<Operacional>(Contratosoftwareimprimircontrato){contratosoftwareimprimircontrato}
[Zuzuverida]<Operacional>(Contratosoftwareimprimirlistagemsintetica){contratosoftwareimprimirlistagemsintetica}
[Zuzuverida]<Operacional>(Contratosoftwareimprimirlistagemcontato){contratosoftwareimprimirlistagemcontato}
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoscanear){contratosoftwareimplantacaoscanear}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoapagarscan){contratosoftwareimplantacaoapagarscan}#F
[Zuzuverida]<Operacional>(Contratosoftwareenailgerarlista){contratosoftwareenailgerarlista}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoandamento)|Ver!{contratosoftwareimplantacaoandamentover}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoandamento)|Excluir!{contratosoftwareimplantacaoandamentoexcluir}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoandamento)|Alterar!{contratosoftwareimplantacaoandamentoalterar}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaoandamento)|Incluir!{contratosoftwareimplantacaoandamentoincluir}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaotreinamento)|Ver!{contratosoftwareimplantacaotreinamentover}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaotreinamento)|Excluir!{contratosoftwareimplantacaotreinamentoexcluir}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaotreinamento)|Alterar!{contratosoftwareimplantacaotreinamentoalterar}#F
[Zuzuverida]<Operacional>(Contratosoftwareimplantacaotreinamento)|Incluir!{contratosoftwareimplantacaotreinamentoincluir}#F
[Zuzuverida]<Operacional>(Contratosoftwareperfil)|Ver!{contratosoftwareperfilver}#T
[Zuzuverida]<Operacional>(Contratosoftwareperfil)|Alterar!{contratosoftwareperfilalterar}
[Zuzuverida]<Operacional>(Contratotelb)|Ver!{contratotelbver}#F
[Zuzuverida]<Operacional>(Contratotelb)|Incluir!{contratotelbincluir}#F
[Zuzuverida]<Operacional>(Contratotelb)|Alterar!{contratotelbalterar}#F
[Zuzuverida]<Operacional>(Contratotelb)|Excluir!{contratotelbexcluir}#F
[Zuzuverida]<Operacional>(Contratotelb)|Imprimir!{contratotelbimprimir}#F
[Zuzuverida]<Operacional>(Contratotelbmodulo){contratotelbmodulo}#F
[Zuzuverida]<Operacional>(Contratotelbmonitor)|Ver!{contratotelbmonitorver}#F
[Zuzuverida]<Operacional>(Contratotelbdesativarcliente){contratotelbdesativarcliente}#F
[Zuzuverida]<Operacional>(Contratotelbativarcliente){contratotelbativarcliente}#F
[Zuzuverida]<Operacional>(Monitorservidor)|Alterar!{monitorservidoralterar}#F
[Zuzuverida]<Operacional>(Monitorservidor)|Incluir!{monitorservidorincluir}#F
[Zuzuverida]<Operacional>(Monitorservidorverip){monitorservidorverip}#F
[Zuzuverida]<Operacional>(Monitorservidorverusuario){monitorservidorverusuario}#F
[Zuzuverida]<Operacional>(Monitorservidorversenha){monitorservidorversenha}#F
[Zuzuverida]<Operacional>(Monitorpastatelb)|Alterar!{monitorpastatelbalterar}#F
[Zuzuverida]<Operacional>(Monitorpastatelb)|Imprimir!{monitorpastatelbimprimir}#F
[Zuzuverida]<Operacional>(Monitorpastatelbverip){monitorpastatelbverip}#F
[Zuzuverida]<Operacional>(Monitorpastatelbverusuariomysql){monitorpastatelbverusuariomysql}#F
[Zuzuverida]<Operacional>(Monitorpastatelbversenhamysql){monitorpastatelbversenhamysql}#F
[Zuzuverida]<Operacional>(Monitorpastatelbcriarpasta){monitorpastatelbcriarpasta}#F
[Zuzuverida]<Operacional>(Monitorpastatelbcriararquivo){monitorpastatelbcriararquivo}#F
[Zuzuverida]<Operacional>(Sitetaldexmodulos)|Ver!{sitetaldexmodulosver}
[Zuzuverida]<Operacional>(Sitetaldexmodulos)|Alterar!{sitetaldexmodulosalterar}
[Zuzuverida]<Operacional>(Sitetaldexmodulos)|Excluir!{sitetaldexmodulosexcluir}
[Zuzuverida]<Operacional>(Sitetaldexmodulos)|Incluir!{sitetaldexmodulosincluir}
[Zuzuverida]<Operacional>(Enterprisetipocontrato)|Ver!{enterprisetipocontratover}
[Zuzuverida]<Operacional>(Enterprisetipocontrato)|Imprimir!{enterprisetipocontratoimprimir}
[Zuzuverida]<Operacional>(Enterprisetipocontrato)|Alterar!{enterprisetipocontratoalterar}
[Zuzuverida]<Operacional>(Enterprisetipocontrato)|Excluir!{enterprisetipocontratoexcluir}
[Zuzuverida]<Operacional>(Enterprisetipocontrato)|Incluir!{enterprisetipocontratoincluir}
[Zuzuverida]<Operacional>(Enterprisemotivocanelamento)|Ver!{enterprisemotivocanelamentover}
[Zuzuverida]<Operacional>(Enterprisemotivocanelamento)|Imprimir!{enterprisemotivocanelamentoimprimir}
[Zuzuverida]<Operacional>(Enterprisemotivocanelamento)|Alterar!{enterprisemotivocanelamentoalterar}
[Zuzuverida]<Operacional>(Enterprisemotivocanelamento)|Excluir!{enterprisemotivocanelamentoexcluir}
[Zuzuverida]<Operacional>(Enterprisemotivocanelamento)|Incluir!{enterprisemotivocanelamentoincluir}
[Zuzuverida]<Operacional>(Sitetaldexversao)|Ver!{sitetaldexversaover}
[Zuzuverida]<Operacional>(Sitetaldexversao)|Alterar!{sitetaldexversaoalterar}
[Zuzuverida]<Operacional>(Sitetaldexversao)|Excluir!{sitetaldexversaoexcluir}
[Zuzuverida]<Operacional>(Sitetaldexversao)|Incluir!{sitetaldexversaoincluir}
[Zuzuverida]<Revenda>(Revendapotencial)|Ver!{revendapotencialver}
[Zuzuverida]<Revenda>(Revendapotencial)|Alterar!{revendapotencialalterar}
[Zuzuverida]<Revenda>(Revendapotencial)|Excluir!{revendapotencialexcluir}
[Zuzuverida]<Revenda>(Revendapotencial)|Incluir!{revendapotencialincluir}
[Zuzuverida]<Revenda>(Revendapotencial)|Imprimir!{revendapotencialimprimir}
[Zuzuverida]<Revenda>(Revendaagendatreinamento)|Ver!{revendaagendatreinamentover}
[Zuzuverida]<Administrativo>(Enterprisebiblia)|Ver!{enterprisebibliaver}
[Zuzuverida]<Administrativo>(Enterprisebiblia)|Incluir!{enterprisebibliaincluir}
[Zuzuverida]<Administrativo>(Enterprisebiblia)|Excluir!{enterprisebibliaexcluir}
[Zuzuverida]<Administrativo>(Enterpriseata)|Ver!{enterpriseataver}
[Zuzuverida]<Administrativo>(Enterpriseata)|Alterar!{enterpriseataalterar}
[Zuzuverida]<Administrativo>(Enterpriseata)|Excluir!{enterpriseataexcluir}
[Zuzuverida]<Administrativo>(Enterpriseata)|Imprimir!{enterpriseataimprimir}
[Zuzuverida]<Administrativo>(Enterpriseata)|Incluir!{enterpriseataincluir}
[Zuzuverida]<Administrativo>(Enterprisedicas)|Ver!{enterprisedicasver}
[Zuzuverida]<Revenda Nivaro>(Revendataldexutil)|Ver!{revendataldexutilver}#T
[Zuzuverida]<Revenda Nivaro>(Revendataldexutil)|Imprimir!{revendataldexutilimprimir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexutil)|Alterar!{revendataldexutilalterar}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexutil)|Excluir!{revendataldexutilexcluir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexutil)|Incluir!{revendataldexutilincluir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexmanual)|Ver!{revendataldexmanualver}#T
[Zuzuverida]<Revenda Nivaro>(Revendataldexmanual)|Alterar!{revendataldexmanualalterar}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexmanual)|Excluir!{revendataldexmanualexcluir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexmanual)|Incluir!{revendataldexmanualincluir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexbeta)|Ver!{revendataldexbetaver}#T
[Zuzuverida]<Revenda Nivaro>(Revendataldexbet)|Alterar!{revendataldexbetalterar}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexbeta)|Excluir!{revendataldexbetaexcluir}#F
[Zuzuverida]<Revenda Nivaro>(Revendataldexbeta)|Incluir!{revendataldexbetaincluir}#F
[Sistemas Visiveis]<Nivaro ERP>(Nivaroerpvisiveldolmex){nivaroerpvisiveldolmex}#T
[Ótica]<Frente de Caixa>(Oticacaixa)|Ver!{oticacaixaver}
[Ótica]<Balcão>(Oticabalcaoacesso){oticabalcaoacesso}#T
[Ótica]<Expedição>(Oticaexpedicaoacesso){oticaexpedicaoacesso}#T
[Ótica]<Medições oculares>(Oticamedicao)|Ver!{oticamedicaover}
[Ótica]<Tabela clínica>(Oticaclinica)|Ver!{oticaclinicaver}#T
[Ótica]<Tabela clínica>(Oticaclinica)|Incluir!{oticaclinicaincluir}#T
[Ótica]<Tabela clínica>(Oticaclinicaexclui){oticaclinicaexclui}#T
[Ótica]<Tabela clínica>(Oticaclinica)|Alterar!{oticaclinicaalterar}#T
[Ótica]<Tabela Tipo de óculos>(Oticatipooculos)|Ver!{oticatipooculosver}#T
[Ótica]<Tabela Tipo de óculos>(Oticatipooculos)|Incluir!{oticatipooculosincluir}#T
[Ótica]<Tabela Tipo de óculos>(Oticatipooculos)|Excluir!{oticatipooculosexcluir}#T
[Ótica]<Tabela Tipo de óculos>(Oticatipooculos)|Alterar!{oticatipooculosalterar}#T
[Sindicato]<Acompanhamento>(Sindicatojuridico)|Excluir!{sindicatojuridicoexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatojuridico)|Ver!{sindicatojuridicover}#T
[Sindicato]<Acompanhamento>(Sindicatojuridico)|Alterar!{sindicatojuridicoalterar}#F
[Sindicato]<Acompanhamento>(Sindicatojuridico)|Incluir!{sindicatojuridicoincluir}#T
[Sindicato]<Acompanhamento>(Sindicatojuridico)|Imprimir!{sindicatojuridicoimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatoviagem)|Excluir!{sindicatoviagemexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatoviagem)|Ver!{sindicatoviagemver}#T
[Sindicato]<Acompanhamento>(Sindicatoviagem)|Alterar!{sindicatoviagemalterar}#F
[Sindicato]<Acompanhamento>(Sindicatoviagem)|Incluir!{sindicatoviagemincluir}#T
[Sindicato]<Acompanhamento>(Sindicatoviagem)|Imprimir!{sindicatoviagemimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatocalculo)|Ver!{sindicatocalculover}#T
[Sindicato]<Acompanhamento>(Sindicatobeneficio)|Excluir!{sindicatobeneficioexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatobeneficio)|Ver!{sindicatobeneficiover}#T
[Sindicato]<Acompanhamento>(Sindicatobeneficio)|Alterar!{sindicatobeneficioalterar}#F
[Sindicato]<Acompanhamento>(Sindicatobeneficio)|Incluir!{sindicatobeneficioincluir}#T
[Sindicato]<Acompanhamento>(Sindicatobeneficio)|Imprimir!{sindicatobeneficioimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatodespesa)|Excluir!{sindicatodespesaexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatodespesa)|Ver!{sindicatodespesaver}#T
[Sindicato]<Acompanhamento>(Sindicatodespesa)|Alterar!{sindicatodespesaalterar}#F
[Sindicato]<Acompanhamento>(Sindicatodespesa)|Incluir!{sindicatodespesaincluir}#T
[Sindicato]<Acompanhamento>(Sindicatodespesa)|Imprimir!{sindicatodespesaimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatoprocesso)|Excluir!{sindicatoprocessoexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatoprocesso)|Ver!{sindicatoprocessover}#T
[Sindicato]<Acompanhamento>(Sindicatoprocesso)|Alterar!{sindicatoprocessoalterar}#F
[Sindicato]<Acompanhamento>(Sindicatoprocesso)|Incluir!{sindicatoprocessoincluir}#T
[Sindicato]<Acompanhamento>(Sindicatoprocesso)|Imprimir!{sindicatoprocessoimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatotriagem)|Excluir!{sindicatotriagemexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatotriagem)|Ver!{sindicatotriagemver}#T
[Sindicato]<Acompanhamento>(Sindicatotriagem)|Alterar!{sindicatotriagemalterar}#F
[Sindicato]<Acompanhamento>(Sindicatotriagem)|Incluir!{sindicatotriagemincluir}#T
[Sindicato]<Acompanhamento>(Sindicatotriagem)|Imprimir!{sindicatotriagemimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatohomologacao)|Excluir!{sindicatohomologacaoexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatohomologacao)|Ver!{sindicatohomologacaover}#T
[Sindicato]<Acompanhamento>(Sindicatohomologacao)|Alterar!{sindicatohomologacaoalterar}#F
[Sindicato]<Acompanhamento>(Sindicatohomologacao)|Incluir!{sindicatohomologacaoincluir}#T
[Sindicato]<Acompanhamento>(Sindicatohomologacao)|Imprimir!{sindicatohomologacaoimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatolicitacao)|Excluir!{sindicatolicitacaoexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatolicitacao)|Ver!{sindicatolicitacaover}#T
[Sindicato]<Acompanhamento>(Sindicatolicitacao)|Alterar!{sindicatolicitacaoalterar}#F
[Sindicato]<Acompanhamento>(Sindicatolicitacao)|Incluir!{sindicatolicitacaoincluir}#T
[Sindicato]<Acompanhamento>(Sindicatolicitacao)|Imprimir!{sindicatolicitacaoimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatocomunicacao)|Excluir!{sindicatocomunicacaoexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatocomunicacao)|Ver!{sindicatocomunicacaover}#T
[Sindicato]<Acompanhamento>(Sindicatocomunicacao)|Alterar!{sindicatocomunicacaoalterar}#F
[Sindicato]<Acompanhamento>(Sindicatocomunicacao)|Incluir!{sindicatocomunicacaoincluir}#T
[Sindicato]<Acompanhamento>(Sindicatocomunicacao)|Imprimir!{sindicatocomunicacaoimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatobase)|Excluir!{sindicatobaseexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatobase)|Ver!{sindicatobasever}#T
[Sindicato]<Acompanhamento>(Sindicatobase)|Alterar!{sindicatobasealterar}#F
[Sindicato]<Acompanhamento>(Sindicatobase)|Incluir!{sindicatobaseincluir}#T
[Sindicato]<Acompanhamento>(Sindicatobase)|Imprimir!{sindicatobaseimprimir}#T
[Sindicato]<Acompanhamento>(Sindicatodsst)|Excluir!{sindicatodsstexcluir}#F
[Sindicato]<Acompanhamento>(Sindicatodsst)|Ver!{sindicatodsstver}#T
[Sindicato]<Acompanhamento>(Sindicatodsst)|Alterar!{sindicatodsstalterar}#F
[Sindicato]<Acompanhamento>(Sindicatodsst)|Incluir!{sindicatodsstincluir}#T
[Sindicato]<Acompanhamento>(Sindicatodsst)|Imprimir!{sindicatodsstimprimir}#T
[Sindicato]<Gestão de Arrecadação>(Sindicatoarrecadacao)|Ver!{sindicatoarrecadacaover}#T
[Sindicato]<Gestão de Arrecadação>(Sindicatomensalidade)|Ver!{sindicatomensalidadever}#T
[Sindicato]<Gestão de Arrecadação>(Sindicatomensalidade)|Excluir!{sindicatomensalidadeexcluir}
[Sindicato]<Cadastro>(Sindicatotrabalhador)|Excluir!{sindicatotrabalhadorexcluir}#F
[Sindicato]<Cadastro>(Sindicatotrabalhador)|Ver!{sindicatotrabalhadorver}#T
[Sindicato]<Cadastro>(Sindicatotrabalhador)|Alterar!{sindicatotrabalhadoralterar}#F
[Sindicato]<Cadastro>(Sindicatotrabalhador)|Incluir!{sindicatotrabalhadorincluir}#T
[Sindicato]<Cadastro>(Sindicatotrabalhador)|Imprimir!{sindicatotrabalhadorimprimir}#T
[Sindicato]<Cadastro>(Sindicatoobra)|Excluir!{sindicatoobraexcluir}#F
[Sindicato]<Cadastro>(Sindicatoobra)|Ver!{sindicatoobraver}#T
[Sindicato]<Cadastro>(Sindicatoobra)|Alterar!{sindicatoobraalterar}#F
[Sindicato]<Cadastro>(Sindicatoobra)|Incluir!{sindicatoobraincluir}#T
[Sindicato]<Cadastro>(Sindicatoobra)|Imprimir!{sindicatoobraimprimir}#T
[Sindicato]<Cadastro>(Sindicatoorgaoxcluir){sindicatoorgaoxcluir}#F
[Sindicato]<Cadastro>(Sindicatoorgao)|Ver!{sindicatoorgaover}#T
[Sindicato]<Cadastro>(Sindicatoorgao)|Alterar!{sindicatoorgaoalterar}#F
[Sindicato]<Cadastro>(Sindicatoorgao)|Incluir!{sindicatoorgaoincluir}#T
[Sindicato]<Cadastro>(Sindicatoorgao)|Imprimir!{sindicatoorgaoimprimir}#F
[Sindicato]<Cadastro>(Sindicatocipa)|Excluir!{sindicatocipaexcluir}#F
[Sindicato]<Cadastro>(Sindicatocipa)|Ver!{sindicatocipaver}#T
[Sindicato]<Cadastro>(Sindicatocipa)|Alterar!{sindicatocipaalterar}#F
[Sindicato]<Cadastro>(Sindicatocipa)|Incluir!{sindicatocipaincluir}#T
[Sindicato]<Cadastro>(Sindicatocipa)|Imprimir!{sindicatocipaimprimir}#T
[Sindicato]<Cadastro>(Sindicatodocumento)|Excluir!{sindicatodocumentoexcluir}#F
[Sindicato]<Cadastro>(Sindicatodocumento)|Ver!{sindicatodocumentover}#T
[Sindicato]<Cadastro>(Sindicatodocumento)|Alterar!{sindicatodocumentoalterar}#F
[Sindicato]<Cadastro>(Sindicatodocumento)|Incluir!{sindicatodocumentoincluir}#T
[Sindicato]<Cadastro>(Sindicatodocumento)|Imprimir!{sindicatodocumentoimprimir}#T
[Sindicato]<Cadastro>(Sindicatodocumentoparlenk){sindicatodocumentoparlenk}#F
[Sindicato]<Tabela>(Sindicatotipocontribuicao)|Excluir!{sindicatotipocontribuicaoexcluir}#F
[Sindicato]<Tabela>(Sindicatotipocontribuicao)|Ver!{sindicatotipocontribuicaover}#T
[Sindicato]<Tabela>(Sindicatotipocontribuicao)|Alterar!{sindicatotipocontribuicaoalterar}#F
[Sindicato]<Tabela>(Sindicatotipocontribuicao)|Incluir!{sindicatotipocontribuicaoincluir}#T
[Parlenk Organizer]<Acesso>(Parlenkorganizerusuariovirtual){parlenkorganizerusuariovirtual}#F
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizer)|Ver!{parlenkorganizerver}
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizerxcluir){parlenkorganizerxcluir}
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizeralterarconcluido){parlenkorganizeralterarconcluido}
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizeralteraratividade){parlenkorganizeralteraratividade}
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizeralterarprazo){parlenkorganizeralterarprazo}
[Parlenk Organizer]<Gestão de Atividades>(Parlenkorganizeralterarassunto){parlenkorganizeralterarassunto}
[Parlenk Organizer]<Data Center>(Enterprisecorreio)|Ver!{enterprisecorreiover}
[Parlenk Organizer]<Data Center>(Enterprisecorreio)|Imprimir!{enterprisecorreioimprimir}
[Parlenk Organizer]<Data Center>(Enterprisecorreio)|Alterar!{enterprisecorreioalterar}
[Parlenk Organizer]<Data Center>(Enterprisecorreio)|Excluir!{enterprisecorreioexcluir}
[Parlenk Organizer]<Data Center>(Enterprisecorreio)|Incluir!{enterprisecorreioincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprocedimento)|Ver!{enterpriseprocedimentover}
[Parlenk Organizer]<Data Center>(Enterpriseprocedimento)|Imprimir!{enterpriseprocedimentoimprimir}
[Parlenk Organizer]<Data Center>(Enterpriseprocedimento)|Alterar!{enterpriseprocedimentoalterar}
[Parlenk Organizer]<Data Center>(Enterpriseprocedimento)|Excluir!{enterpriseprocedimentoexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprocedimento)|Incluir!{enterpriseprocedimentoincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojeto)|Ver!{enterpriseprojetover}
[Parlenk Organizer]<Data Center>(Enterpriseprojeto)|Incluir!{enterpriseprojetoincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojeto)|Excluir!{enterpriseprojetoexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojeto)|Alterar!{enterpriseprojetoalterar}
[Parlenk Organizer]<Data Center>(Enterpriseprojeto)|Imprimir!{enterpriseprojetoimprimir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetodesconcluir){enterpriseprojetodesconcluir}
[Parlenk Organizer]<Data Center>(Scrum)|Ver!{scrumver}
[Parlenk Organizer]<Data Center>(Scrum)|Incluir!{scrumincluir}
[Parlenk Organizer]<Data Center>(Scrum)|Excluir!{scrumexcluir}
[Parlenk Organizer]<Data Center>(Scrum)|Alterar!{scrumalterar}
[Parlenk Organizer]<Data Center>(Scrum)|Imprimir!{scrumimprimir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoetapa)|Incluir!{enterpriseprojetoetapaincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoetapa)|Excluir!{enterpriseprojetoetapaexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoetapa)|Alterar!{enterpriseprojetoetapaalterar}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoetapaalterarprojeto){enterpriseprojetoetapaalterarprojeto}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoetapaalterarconcluido){enterpriseprojetoetapaalterarconcluido}#F
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelatipo)|Incluir!{enterpriseprojetotabelatipoincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelatipo)|Excluir!{enterpriseprojetotabelatipoexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelatipo)|Alterar!{enterpriseprojetotabelatipoalterar}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelatipo)|Ver!{enterpriseprojetotabelatipover}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelaorigem)|Incluir!{enterpriseprojetotabelaorigemincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelaorigem)|Excluir!{enterpriseprojetotabelaorigemexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelaorigem)|Alterar!{enterpriseprojetotabelaorigemalterar}
[Parlenk Organizer]<Data Center>(Enterpriseprojetotabelaorigem)|Ver!{enterpriseprojetotabelaorigemver}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoocorrencia)|Incluir!{enterpriseprojetoocorrenciaincluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoocorrencia)|Excluir!{enterpriseprojetoocorrenciaexcluir}
[Parlenk Organizer]<Data Center>(Enterpriseprojetoeocorrencia)|Alterar!{enterpriseprojetoeocorrenciaalterar}
[Parlenk Organizer]<Data Center>(Projetoetapadebug)|Incluir!{projetoetapadebugincluir}
[Parlenk Organizer]<Data Center>(Projetoetapadebug)|Excluir!{projetoetapadebugexcluir}
[Parlenk Organizer]<Data Center>(Projetoetapadebug)|Alterar!{projetoetapadebugalterar}
[Parlenk Organizer]<Data Center>(Projetoetapainfo)|Incluir!{projetoetapainfoincluir}
[Parlenk Organizer]<Data Center>(Projetoetapainfo)|Excluir!{projetoetapainfoexcluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerdepartamento)|Ver!{parlenkorganizerdepartamentover}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerdepartamento)|Alterar!{parlenkorganizerdepartamentoalterar}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerdepartamento)|Imprimir!{parlenkorganizerdepartamentoimprimir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerdepartamento)|Excluir!{parlenkorganizerdepartamentoexcluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerdepartamento)|Incluir!{parlenkorganizerdepartamentoincluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersalario)|Ver!{parlenkorganizersalariover}#F
[Parlenk Organizer]<Tabelas>(Parlenkorganizersalario)|Imprimir!{parlenkorganizersalarioimprimir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersetor)|Ver!{parlenkorganizersetorver}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersetor)|Alterar!{parlenkorganizersetoralterar}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersetor)|Imprimir!{parlenkorganizersetorimprimir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersetor)|Excluir!{parlenkorganizersetorexcluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizersetor)|Incluir!{parlenkorganizersetorincluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerfuncao)|Ver!{parlenkorganizerfuncaover}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerfuncao)|Alterar!{parlenkorganizerfuncaoalterar}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerfuncao)|Imprimir!{parlenkorganizerfuncaoimprimir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerfuncao)|Excluir!{parlenkorganizerfuncaoexcluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerfuncao)|Incluir!{parlenkorganizerfuncaoincluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerrotina)|Ver!{parlenkorganizerrotinaver}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerrotina)|Alterar!{parlenkorganizerrotinaalterar}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerrotina)|Imprimir!{parlenkorganizerrotinaimprimir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerrotina)|Excluir!{parlenkorganizerrotinaexcluir}
[Parlenk Organizer]<Tabelas>(Parlenkorganizerrotina)|Incluir!{parlenkorganizerrotinaincluir}
[Sped Pis Cofins]<Tabelas>(Spedf100)|Ver!{spedf100ver}
[Sped Pis Cofins]<Tabelas>(Spedf100)|Incluir!{spedf100incluir}
[Sped Pis Cofins]<Tabelas>(Spedf100)|Alterar!{spedf100alterar}
[Sped Pis Cofins]<Tabelas>(Spedf100)|Imprimir!{spedf100imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf100)|Excluir!{spedf100excluir}
[Sped Pis Cofins]<Tabelas>(Spedf120)|Ver!{spedf120ver}
[Sped Pis Cofins]<Tabelas>(Spedf120)|Incluir!{spedf120incluir}
[Sped Pis Cofins]<Tabelas>(Spedf120)|Alterar!{spedf120alterar}
[Sped Pis Cofins]<Tabelas>(Spedf120)|Imprimir!{spedf120imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf120)|Excluir!{spedf120excluir}
[Sped Pis Cofins]<Tabelas>(Spedf130)|Ver!{spedf130ver}
[Sped Pis Cofins]<Tabelas>(Spedf130)|Incluir!{spedf130incluir}
[Sped Pis Cofins]<Tabelas>(Spedf130)|Alterar!{spedf130alterar}
[Sped Pis Cofins]<Tabelas>(Spedf130)|Imprimir!{spedf130imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf130)|Excluir!{spedf130excluir}
[Sped Pis Cofins]<Tabelas>(Spedf600)|Ver!{spedf600ver}
[Sped Pis Cofins]<Tabelas>(Spedf600)|Incluir!{spedf600incluir}
[Sped Pis Cofins]<Tabelas>(Spedf600)|Alterar!{spedf600alterar}
[Sped Pis Cofins]<Tabelas>(Spedf600)|Imprimir!{spedf600imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf600)|Excluir!{spedf600excluir}
[Sped Pis Cofins]<Tabelas>(Spedf700)|Ver!{spedf700ver}
[Sped Pis Cofins]<Tabelas>(Spedf700)|Incluir!{spedf700incluir}
[Sped Pis Cofins]<Tabelas>(Spedf700)|Alterar!{spedf700alterar}
[Sped Pis Cofins]<Tabelas>(Spedf700)|Imprimir!{spedf700imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf700)|Excluir!{spedf700excluir}
[Sped Pis Cofins]<Tabelas>(Spedf800)|Ver!{spedf800ver}
[Sped Pis Cofins]<Tabelas>(Spedf800)|Incluir!{spedf800incluir}
[Sped Pis Cofins]<Tabelas>(Spedf800)|Alterar!{spedf800alterar}
[Sped Pis Cofins]<Tabelas>(Spedf800)|Imprimir!{spedf800imprimir}
[Sped Pis Cofins]<Tabelas>(Spedf800)|Excluir!{spedf800excluir}
[Sped Pis Cofins]<Tabelas>(Sped1)|Ver!{sped1ver}
[Sped Pis Cofins]<Tabelas>(Sped1)|Incluir!{sped1incluir}
[Sped Pis Cofins]<Tabelas>(Sped1)|Alterar!{sped1alterar}
[Sped Pis Cofins]<Tabelas>(Sped1)|Imprimir!{sped1imprimir}
[Sped Pis Cofins]<Tabelas>(Sped1)|Excluir!{sped1excluir}
[Sped Fiscal]<Tabelas>(Sped1200)|Ver!{sped1200ver}
[Sped Fiscal]<Tabelas>(Sped1200)|Incluir!{sped1200incluir}
[Sped Fiscal]<Tabelas>(Sped1200)|Alterar!{sped1200alterar}
[Sped Fiscal]<Tabelas>(Sped1200)|Imprimir!{sped1200imprimir}
[Sped Fiscal]<Tabelas>(Sped1200)|Excluir!{sped1200excluir}
[Sped Fiscal]<Tabelas>(Sped1210)|Ver!{sped1210ver}
[Sped Fiscal]<Tabelas>(Sped1210)|Incluir!{sped1210incluir}
[Sped Fiscal]<Tabelas>(Sped1210)|Alterar!{sped1210alterar}
[Sped Fiscal]<Tabelas>(Sped1210)|Imprimir!{sped1210imprimir}
[Sped Fiscal]<Tabelas>(Sped1210)|Excluir!{sped1210excluir}
[Sped Fiscal]<Tabelas>(SpedE520)|Ver!{spedE520ver}
[Sped Fiscal]<Tabelas>(SpedE520)|Incluir!{spedE520incluir}
[Sped Fiscal]<Tabelas>(SpedE520)|Alterar!{spedE520alterar}
[Sped Fiscal]<Tabelas>(SpedE520)|Imprimir!{spedE520imprimir}
[Sped Fiscal]<Tabelas>(SpedE520)|Excluir!{spedE520excluir}
[Sped Fiscal]<Tabelas>(SpedE530)|Ver!{spedE530ver}
[Sped Fiscal]<Tabelas>(SpedE530)|Incluir!{spedE530incluir}
[Sped Fiscal]<Tabelas>(SpedE530)|Alterar!{spedE530alterar}
[Sped Fiscal]<Tabelas>(SpedE530)|Imprimir!{spedE530imprimir}
[Sped Fiscal]<Tabelas>(SpedE530)|Excluir!{spedE530excluir}
[Vantos]<Contrato>(Juscontrato)|Ver!{juscontratover}
[Vantos]<Contrato>(Juscontrato)|Incluir!{juscontratoincluir}
[Vantos]<Contrato>(Juscontrato)|Alterar!{juscontratoalterar}
[Vantos]<Contrato>(Juscontrato)|Excluir!{juscontratoexcluir}
[Vantos]<Contrato>(Juscontratopreview){juscontratopreview}
[Vantos]<Contrato>(Juscontratofinanceiro)|Ver!{juscontratofinanceirover}
[Vantos]<Contrato scaneado>(Juscontratoscan)|Ver!{juscontratoscanver}
[Vantos]<Contrato scaneado>(Juscontratoscan)|Incluir!{juscontratoscanincluir}
[Vantos]<Contrato scaneado>(Juscontratoscan)|Alterar!{juscontratoscanalterar}
[Vantos]<Contrato scaneado>(Juscontratoscan)|Excluir!{juscontratoscanexcluir}
[Vantos]<Atividade>(Jusatividaderelatorio){jusatividaderelatorio}
[Vantos]<Atividade>(Jusatividade)|Ver!{jusatividadever}
[Vantos]<Atividade>(Jusatividadelancar){jusatividadelancar}
[Vantos]<Atividade>(Jusatividade)|Excluir!{jusatividadeexcluir}
[Vantos]<Atividade>(Jusatividade)|Alterar!{jusatividadealterar}
[Vantos]<Atividade>(Jusatividadeoutros){jusatividadeoutros}
[Vantos]<Tabelas>(Justipo)|Ver!{justipover}
[Vantos]<Tabelas>(Justipo)|Incluir!{justipoincluir}
[Vantos]<Tabelas>(Justipo)|Alterar!{justipoalterar}
[Vantos]<Tabelas>(Justipo)|Excluir!{justipoexcluir}
[Vantos]<Tabelas>(Jusadvogado)|Ver!{jusadvogadover}
[Vantos]<Tabelas>(Jusadvogado)|Incluir!{jusadvogadoincluir}
[Vantos]<Tabelas>(Jusadvogado)|Alterar!{jusadvogadoalterar}
[Vantos]<Tabelas>(Jusadvogado)|Excluir!{jusadvogadoexcluir}
[Vantos]<Tabelas>(Jusstatus)|Ver!{jusstatusver}
[Vantos]<Tabelas>(Jusstatus)|Incluir!{jusstatusincluir}
[Vantos]<Tabelas>(Jusstatus)|Alterar!{jusstatusalterar}
[Vantos]<Tabelas>(Jusstatus)|Excluir!{jusstatusexcluir}
[Planejamento orçamentário]<Projeto>(Planejamentoorcamentario)|Ver!{planejamentoorcamentariover}
[Planejamento orçamentário]<Orçamento Mestre>(Planejamentomestre)|Incluir!{planejamentomestreincluir}
[Planejamento orçamentário]<Orçamento Mestre>(Planejamentomestre)|Alterar!{planejamentomestrealterar}
[Planejamento orçamentário]<Plano de contas>(Planejamentocontas)|Incluir!{planejamentocontasincluir}
[Planejamento orçamentário]<Plano de contas>(Planejamentocontas)|Alterar!{planejamentocontasalterar}
[Planejamento orçamentário]<Centro de Resultado>(Planejamentoresultado)|Incluir!{planejamentoresultadoincluir}
[Planejamento orçamentário]<Centro de Resultado>(Planejamentoresultado)|Alterar!{planejamentoresultadoalterar}
)LISTA";

} // namespace

const QStringList& ListaDireitosBase()
{
    // The static local is filled on the first call and reused afterwards, so the long text is
    // decoded and split once; C++ makes this first initialisation thread-safe. Decoding as UTF-8
    // keeps accented names such as "Relatório" whole, which requires the literal's bytes to be
    // UTF-8. The raw string starts with a line break after its opening delimiter and ends with one
    // before the closing delimiter; SkipEmptyParts drops the empty pieces these would leave at
    // both ends, and would drop a blank line between entries too. Lines are not trimmed, so the
    // spaces before an & mark remain.
    static const QStringList linhas = QString::fromUtf8(Lista).split('\n', Qt::SkipEmptyParts);
    // Returning a reference avoids copying the list, and it stays valid after the call because the
    // list is static and not a temporary. Callers share this one list and get it as const, so one
    // that wants to filter or sort the entries has to work on its own copy.
    return linhas;
}
